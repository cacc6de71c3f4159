#pragma once
// FakeVoiceKit: a voice-message kit for tests. It keeps a voice store of files in memory and
// lets the test decide when each asynchronous operation completes and with which result:
// Finish*(result) takes the oldest pending operation of its kind and queues its completion,
// which the next Poll delivers (as the real kit does, on the polling thread only).
//
// Recording writes `recording` into the file at the stop; an upload stores the file's bytes
// under a fresh id ("voice-1", "voice-2", ...); a successful download writes the stored bytes.
// Every call is recorded; `codes` makes an operation refuse with the given code.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio/VoiceKit.h"

class VoiceMessageController;

namespace testsupport {

class FakeVoiceKit : public audio::VoiceKit {
 public:
  struct Call {
    std::string op;
    std::string arg;  // the path or file id it was given ("" for none)
  };

  // What the test reads and sets (the kit is owned by the controller; keep a pointer).
  std::vector<Call> calls;
  std::map<std::string, int> codes;  // operation name -> code it answers
  std::string recording = "recorded voice";
  std::map<std::string, std::string> store;  // file id -> bytes
  std::string appId, appKey, userId, server;
  bool hasHandlers = false;
  // Told of every change of the handlers; it outlives the kit's destruction with its owner.
  std::function<void(bool hasHandlers)> onSetHandlers;

  // The calls of one operation, in order, and their arguments.
  int Count(const std::string& op) const;
  std::vector<std::string> Args(const std::string& op) const;
  // Operations waiting for their completion.
  std::size_t Pending(const std::string& op) const;

  void FinishKey(Result result);
  // A successful upload stores the file and answers its new id.
  void FinishUpload(Result result);
  void FinishDownload(Result result);
  void FinishPlay(Result result);
  void FinishSpeechToText(Result result, const std::string& text);

  int SetAppInfo(const std::string& appId, const std::string& appKey,
                 const std::string& userId) override;
  int Init() override;
  int Invoke(int command, int arg1, int arg2, const std::string& arg3) override;
  int SetMessageMode() override;
  int SetServerInfo(const std::string& address, const std::string& extra) override;
  int ApplyMessageKey(int timeoutMs) override;
  int Poll() override;
  int StartRecording(const std::string& path) override;
  int StopRecording() override;
  int UploadRecordedFile(const std::string& path, int timeoutMs) override;
  int DownloadRecordedFile(const std::string& fileId, const std::string& path,
                           int timeoutMs) override;
  int PlayRecordedFile(const std::string& path) override;
  int StopPlayFile() override;
  int SpeechToText(const std::string& fileId, int language, int timeoutMs) override;
  int Pause() override;
  int Resume() override;
  void SetHandlers(Handlers handlers) override;

 private:
  struct Pend {
    std::string fileId;
    std::string path;
  };
  // Records the call; the code set for it (0 by default).
  int Answer(const std::string& op, const std::string& arg);
  Pend Take(const std::string& op);

  Handlers handlers_;
  std::map<std::string, std::deque<Pend>> pending_;
  std::deque<std::function<void()>> ready_;
  std::string recordingPath_;
  int nextId_ = 0;
};

// A voice-message controller on a new hidden persistent object "Voice" with a fake kit (which
// it owns) and the tests' settings, the game focused, started and its message key given (the
// answer arrives at the next frame). Sets `controller` and answers the kit; null, with a
// failure, when the controller did not start.
FakeVoiceKit* StartVoiceController(VoiceMessageController*& controller);

}  // namespace testsupport
