#pragma once
// VoiceEvent: the static lists through which voice messages report what happened. Raisers call a
// list; every handler joined to it runs at once, in joining order.
//
//   OnUpload             the service file id of a message uploaded without an owner (an upload
//                        asked for by a control hands its id to that control alone)
//   OnPlaySucceed        local path of a message that played to its end
//   OnPlayFail           local path of a message whose playback failed
//   OnStopRecord         path of the recording just stopped (empty when nothing was recorded)
//   OnCanelRecord        the player dragged off the talk button and cancelled
//   OnDownload, OnRecognition, OnRecognitionFailed   kept for listeners; nothing raises them
//   OnGetVoiceLog        the received voice log (filled by the voice report manager)
//   OnVoiceReport        the state code of a voice report's reply
//   OnSpeechToText       file id and recognised text of an uploaded message; the voice report
//                        manager joins it and sends the text to the server

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"

// One page of the voice log: the reports left, the messages of the page and the page count.
struct VoiceLogPage {
  struct Entry {
    std::int64_t targetRoleId = 0;  // the sender
    std::string voiceId;            // the voice service's file id
  };
  int remainder = 0;
  std::vector<Entry> list;
  int totalPage = 0;
};

class VoiceEvent {
 public:
  static inline engine::Event<const std::string&> OnUpload{"VoiceEvent.OnUpload"};
  static inline engine::Event<const std::string&> OnPlaySucceed{"VoiceEvent.OnPlaySucceed"};
  static inline engine::Event<const std::string&> OnPlayFail{"VoiceEvent.OnPlayFail"};
  static inline engine::Event<const std::string&> OnStopRecord{"VoiceEvent.OnStopRecord"};
  static inline engine::Event<> OnCanelRecord{"VoiceEvent.OnCanelRecord"};
  static inline engine::Event<const std::string&> OnDownload{"VoiceEvent.OnDownload"};
  static inline engine::Event<const std::string&> OnRecognition{"VoiceEvent.OnRecognition"};
  static inline engine::Event<> OnRecognitionFailed{"VoiceEvent.OnRecognitionFailed"};
  static inline engine::Event<const VoiceLogPage&> OnGetVoiceLog{"VoiceEvent.OnGetVoiceLog"};
  static inline engine::Event<int> OnVoiceReport{"VoiceEvent.OnVoiceReport"};
  static inline engine::Event<const std::string&, const std::string&> OnSpeechToText{
      "VoiceEvent.OnSpeechToText"};

  // Empties every list (tests).
  static void Reset();
};
// The lists live in this header: the entry is here too, so it exists wherever they are used.
inline const engine::Resets::Entry kVoiceEventResetEntry{"VoiceEvent", engine::Resets::kAudio,
                                                         &VoiceEvent::Reset};
