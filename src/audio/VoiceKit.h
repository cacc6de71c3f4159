#pragma once
// VoiceKit: the client side of the voice-message service's kit, which records, stores,
// transfers, plays and transcribes the short voice messages players exchange. The kit itself
// lies outside the client; VoiceMessageController drives it through this interface only.
//
// Every operation returns a code, 0 meaning accepted (kOk). The asynchronous ones (the message
// key, upload, download, play, speech to text) complete later through the handlers set with
// SetHandlers, and only from inside Poll, which the controller calls once per frame on the
// main thread; a kit never calls a handler from another thread or from inside the operation
// that started the work.
//
// Implementations: DesktopVoiceKit (a local voice store over HTTP; recording from the engine's
// microphone into a wave file, playing through the engine's audio), and the tests' fake.
// A kit that cannot work on this machine answers every operation with kUnavailable.
#include <functional>
#include <memory>
#include <string>

namespace audio {

class VoiceKit {
 public:
  static constexpr int kOk = 0;
  // The kit is not on this machine (or not configured): nothing can be recorded or sent.
  static constexpr int kUnavailable = -1;

  // Result codes of the completions.
  enum class Result {
    Success = 0,
    // The file played to its end (play completions only).
    PlayFinished = 0,
    Failed = 1,
    TimedOut = 2,
    // Playback ended early (stopped or the file was unreadable).
    PlayFailed = 3,
  };

  struct Handlers {
    std::function<void(Result)> onApplyMessageKey;
    // result, the local path uploaded, the service file id
    std::function<void(Result, const std::string& path, const std::string& fileId)> onUpload;
    // result, the local path written, the service file id
    std::function<void(Result, const std::string& path, const std::string& fileId)> onDownload;
    // result (PlayFinished or PlayFailed), the local path
    std::function<void(Result, const std::string& path)> onPlay;
    // result, the service file id, the recognised text
    std::function<void(Result, const std::string& fileId, const std::string& text)>
        onSpeechToText;
  };

  virtual ~VoiceKit() = default;

  // Deployment settings: the service application id and key (never logged), the user id.
  virtual int SetAppInfo(const std::string& appId, const std::string& appKey,
                         const std::string& userId) = 0;
  virtual int Init() = 0;
  virtual int Invoke(int command, int arg1, int arg2, const std::string& arg3) = 0;
  // Stored messages rather than live talk.
  virtual int SetMessageMode() = 0;
  virtual int SetServerInfo(const std::string& address, const std::string& extra) = 0;
  virtual int ApplyMessageKey(int timeoutMs) = 0;
  // Delivers pending completions to the handlers, on the calling (main) thread.
  virtual int Poll() = 0;

  virtual int StartRecording(const std::string& path) = 0;
  virtual int StopRecording() = 0;
  virtual int UploadRecordedFile(const std::string& path, int timeoutMs) = 0;
  virtual int DownloadRecordedFile(const std::string& fileId, const std::string& path,
                                   int timeoutMs) = 0;
  virtual int PlayRecordedFile(const std::string& path) = 0;
  virtual int StopPlayFile() = 0;
  virtual int SpeechToText(const std::string& fileId, int language, int timeoutMs) = 0;
  virtual int Pause() = 0;
  virtual int Resume() = 0;

  // Replaces the handlers (an empty set unsubscribes them).
  virtual void SetHandlers(Handlers handlers) = 0;

  // The service's file ids: 1 to 128 characters of letters, digits, "-", "_", "=" and "."
  // (no path separator, never "." or ".."). Ids that arrive from other players are checked
  // with this before anything is downloaded or a path is made from them.
  static bool IsServiceFileId(const std::string& fileId);
};

}  // namespace audio
