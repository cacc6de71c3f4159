/*
 * Defines the process-wide voice events as static objects and hands the reset code a function that
 * clears them all, so state kept in these statics need not carry over from one run to the next.
 */
#include "audio/VoiceEvent.h"

// Names each event by hand: one added below but not here would keep its contents through a reset.
void VoiceEvent::Reset() {
  OnUpload.Clear();
  OnPlaySucceed.Clear();
  OnPlayFail.Clear();
  OnStopRecord.Clear();
  OnCanelRecord.Clear();
  OnDownload.Clear();
  OnRecognition.Clear();
  OnRecognitionFailed.Clear();
  OnGetVoiceLog.Clear();
  OnVoiceReport.Clear();
  OnSpeechToText.Clear();
}

engine::Event<const std::string&> VoiceEvent::OnUpload{"VoiceEvent.OnUpload"};
engine::Event<const std::string&> VoiceEvent::OnPlaySucceed{"VoiceEvent.OnPlaySucceed"};
engine::Event<const std::string&> VoiceEvent::OnPlayFail{"VoiceEvent.OnPlayFail"};
engine::Event<const std::string&> VoiceEvent::OnStopRecord{"VoiceEvent.OnStopRecord"};
engine::Event<> VoiceEvent::OnCanelRecord{"VoiceEvent.OnCanelRecord"};
engine::Event<const std::string&> VoiceEvent::OnDownload{"VoiceEvent.OnDownload"};
engine::Event<const std::string&> VoiceEvent::OnRecognition{"VoiceEvent.OnRecognition"};
engine::Event<> VoiceEvent::OnRecognitionFailed{"VoiceEvent.OnRecognitionFailed"};
engine::Event<const VoiceLogPage&> VoiceEvent::OnGetVoiceLog{"VoiceEvent.OnGetVoiceLog"};
engine::Event<int> VoiceEvent::OnVoiceReport{"VoiceEvent.OnVoiceReport"};
engine::Event<const std::string&, const std::string&> VoiceEvent::OnSpeechToText{
    "VoiceEvent.OnSpeechToText"};

// Stands after the events because statics in one source file are initialized in order of
// definition, so they are constructed before this entry takes the pointer to Reset.
const engine::Resets::Entry kVoiceEventResetEntry{"VoiceEvent", engine::Resets::kAudio,
                                                  &VoiceEvent::Reset};
