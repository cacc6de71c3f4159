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
  static engine::Event<const std::string&> OnUpload;
  static engine::Event<const std::string&> OnPlaySucceed;
  static engine::Event<const std::string&> OnPlayFail;
  static engine::Event<const std::string&> OnStopRecord;
  static engine::Event<> OnCanelRecord;
  static engine::Event<const std::string&> OnDownload;
  static engine::Event<const std::string&> OnRecognition;
  static engine::Event<> OnRecognitionFailed;
  static engine::Event<const VoiceLogPage&> OnGetVoiceLog;
  static engine::Event<int> OnVoiceReport;
  static engine::Event<const std::string&, const std::string&> OnSpeechToText;

  // Empties every list (tests).
  static void Reset();
};
