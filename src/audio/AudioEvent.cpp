/*
 * Defines the shared event lists and connects the host's speech reports to two of them. A report
 * arrives at the "SdkMessager" receiver, whose lambda raises the matching list with the text
 * unchanged. Reset is also handed to the engine's reset registry.
 */
#include "audio/AudioEvent.h"

#include "engine/AndroidHost.h"

void AudioEvent::JoinHostSpeechReports() {
  auto& host = engine::AndroidHost::Instance();
  host.RegisterReceiverMethod("SdkMessager", "OnSpeechFinish",
                              [](const std::string& id) { OnTTSFinish.Raise(id); });
  // The text is not split here: "intro_40" reaches handlers whole, and they must separate the id
  // from the percentage.
  host.RegisterReceiverMethod("SdkMessager", "OnSpeechProgressChanged",
                              [](const std::string& text) { OnTTSProgressChanged.Raise(text); });
}

// Only the handlers go; the receiver methods registered with the host are not touched here.
void AudioEvent::Reset() {
  OnEnterAudioZone.Clear();
  OnExitAudioZone.Clear();
  OnTTSStart.Clear();
  OnTTSFinish.Clear();
  OnTTSProgressChanged.Clear();
  OnEnterAudioRoom.Clear();
  OnExitAudioRoom.Clear();
}

engine::Event<const std::any&> AudioEvent::OnEnterAudioZone{"AudioEvent.OnEnterAudioZone"};
engine::Event<const std::any&> AudioEvent::OnExitAudioZone{"AudioEvent.OnExitAudioZone"};
engine::Event<const std::string&> AudioEvent::OnTTSStart{"AudioEvent.OnTTSStart"};
engine::Event<const std::string&> AudioEvent::OnTTSFinish{"AudioEvent.OnTTSFinish"};
engine::Event<const std::string&> AudioEvent::OnTTSProgressChanged{
    "AudioEvent.OnTTSProgressChanged"};
engine::Event<const std::any&, int> AudioEvent::OnEnterAudioRoom{"AudioEvent.OnEnterAudioRoom"};
engine::Event<const std::any&, int> AudioEvent::OnExitAudioRoom{"AudioEvent.OnExitAudioRoom"};

// Stands below the seven lists because objects in one file are initialised top to bottom, so the
// lists exist before the entry that clears them.
const engine::Resets::Entry kAudioEventResetEntry{"AudioEvent", engine::Resets::kAudio,
                                                  &AudioEvent::Reset};
