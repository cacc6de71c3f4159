#pragma once
// DesktopVoiceKit: the voice-message kit of the desktop client, over a local voice store.
//
// - Recording: the engine's microphone (a capture device, or the file source of the
//   "--microphone" option) captures at 8000 Hz; StopRecording writes what was captured as a
//   16-bit mono wave file to the recording path.
// - Upload and download: HTTP to the voice store named by the server setting (SetServerInfo,
//   an http or https address; see tools/voice_service): a POST of the file as the form field
//   "clip" answers the store's file id; a GET of "/voice/<id>" the file, at most kMaxClipBytes.
//   Speech to text asks "/voice/<id>/text": the store's fixed text, or a failure.
// - Playback: the file is decoded and played through the engine's audio as a 2D source; it
//   completes PlayFinished once the backend says it no longer plays, PlayFailed when stopped.
//
// Every completion is queued and handed to the handlers only from Poll (the HTTP answers
// arrive from Http::Poll, the engine's frame service, and wait for the next kit Poll). Without
// a server setting every operation answers kUnavailable. File ids are checked with
// VoiceKit::IsServiceFileId before an address is made from them; the store's address and the
// clips' addresses are never logged. Main thread only.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "audio/VoiceKit.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace audio {

class DesktopVoiceKit : public VoiceKit {
 public:
  // A refused operation: bad argument, wrong state, or a file that cannot be read or written.
  static constexpr int kRefused = -2;
  static constexpr int kRecordRate = 8000;
  // The longest recording, in seconds; the capture stops filling after it.
  static constexpr int kMaxRecordSeconds = 60;
  // The largest clip uploaded, downloaded or played.
  static constexpr std::size_t kMaxClipBytes = 1 << 20;

  // `server`: the voice store's address (empty: unavailable until SetServerInfo names one).
  explicit DesktopVoiceKit(std::string server = {});
  ~DesktopVoiceKit() override;

  int SetAppInfo(const std::string& appId, const std::string& appKey,
                 const std::string& userId) override;
  int Init() override;
  int Invoke(int command, int arg1, int arg2, const std::string& arg3) override;
  int SetMessageMode() override;
  // An http or https address replaces the store; anything else leaves the kit unavailable.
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

  bool Available() const { return !mServer.empty(); }
  bool Recording() const { return mRecordClip != nullptr; }
  bool Playing() const { return mSource != nullptr; }

 private:
  // Queues a completion for the next Poll; it holds the kit's life token, so nothing runs for
  // a kit that is gone.
  void Complete(std::function<void()> fn);
  // The HTTP failure as a kit result.
  static Result ResultOf(const std::string& error);
  void EndPlay(Result result);

  std::string mServer;
  Handlers mHandlers;
  std::deque<std::function<void()>> mDone;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
  std::shared_ptr<engine::AudioClip> mRecordClip;
  std::string mRecordPath;
  std::unique_ptr<engine::AudioSource> mSource;
  std::string mPlayPath;
  bool mPaused = false;
};

}  // namespace audio
