#pragma once
// VoiceMessageController: records, sends, fetches and plays the short voice messages players
// exchange, and has each sent message turned into text for the server. It drives the voice
// service's kit (audio::VoiceKit), given with SetKit; without a kit, or when the kit does not
// start, every operation says "not available" once and does nothing.
//
// - Every recording goes into a fresh numbered file of the work folder; a stopped recording may
//   be handed to Upload once. Uploads wait in a queue, so a message recorded while another one
//   uploads is sent after it, and no file is ever sent twice.
// - Upload takes an optional owner: the control that recorded the message gets the service's
//   file id alone. An upload without an owner raises VoiceEvent::OnUpload.
// - Play queues a file id of the voice service (other players' ids are checked before any path
//   is made from them); downloads and playbacks are served oldest first.
// - At most one transfer (upload or download) and one playback run at a time, and no playback
//   while recording. The game's other sound is lowered from a finished download to the end of
//   its playback; a failed transfer or playback, and a refused play, restore it.
// - A message that cannot be fetched (a refused or failed download) or played (a refused
//   playback: an empty or undecodable clip) raises VoiceEvent::OnPlayFail with its local path
//   as soon as that is known, like a playback that fails, so whoever waits for its end hears it.
// - StopPlay abandons both queues and the wanted uploads and stops the playback; a download that
//   still runs finishes in the kit, but its file is dropped, not played.
// - The message key is asked for again after every failure, waiting 1 s, then twice as long each
//   time up to 60 s, on the real-time clock.
//
// A component on the hidden persistent object of the scene controllers; Instance() is the live
// one. Main thread only: the kit's completions arrive from its Poll inside Tick.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "audio/VoiceKit.h"
#include "engine/Component.h"

namespace Share {
class Conf;
}

class VoiceMessageController : public engine::Component {
 public:
  static constexpr int kTransferTimeoutMs = 60000;
  static constexpr int kApplyKeyTimeoutMs = 60000;
  static constexpr int kSpeechToTextTimeoutMs = 6000;
  static constexpr int kInvokeCommand = 9004;
  static constexpr double kKeyRetryFirstSeconds = 1;
  static constexpr double kKeyRetryMaxSeconds = 60;
  // The work folder under the data directory, and its folder of recordings (service file ids
  // have no "/", so a downloaded message never lands among the recordings).
  static constexpr const char* kFolderName = "VoiceMessage";
  static constexpr const char* kRecordFolder = "rec";

  // Deployment settings of section "voice" of "res/config.txt": "appId", "appKey" and
  // "server" (the service address); empty when absent. The key is never logged.
  struct Settings {
    std::string appId;
    std::string appKey;
    std::string server;
  };
  static Settings ReadSettings(const Share::Conf& conf);

  // Receives the service file id of an upload asked for by its owner.
  using UploadOwner = std::function<void(const std::string& fileId)>;

  VoiceMessageController();
  ~VoiceMessageController() override;
  static VoiceMessageController* Instance();

  // Before Init: the kit (none: voice messages are not available) and the settings.
  void SetKit(std::unique_ptr<audio::VoiceKit> kit);
  void SetSettings(Settings settings) { settings_ = std::move(settings); }
  // Starts the service once; the device's unique id is the service's user id.
  void Init(const std::string& deviceId);
  // The kit has started.
  bool IsAvailable() const { return mVoiceEngine != nullptr; }

  void StartRecord();
  void StopRecord();
  // Asks for the upload of a stopped recording (its path as raised by VoiceEvent::OnStopRecord)
  // at a following tick; any other path, or one asked for before, is refused.
  void Upload(const std::string& path, UploadOwner owner = {});
  void Play(const std::string& fileID);
  void StopPlay();

  bool isRecording() const { return mRecording; }
  bool isPlaying() const { return mPlaying; }
  const std::string& RootDir() const { return mRootDir; }

 protected:
  void Tick() override;
  void OnAppPause(bool pause) override;
  void OnDestroyed() override;

 private:
  struct UploadRequest {
    std::string path;
    UploadOwner owner;
  };

  // The kit has started; otherwise says the operation is not available (once).
  bool Ready(const char* operation) const;
  void ApplyKey();
  void KeyFailed();
  void RestoreVolumes();
  void Discard(const std::string& path);
  void Serve();
  void OnApplyMessageKeyComplete(audio::VoiceKit::Result result);
  void OnUploadComplete(audio::VoiceKit::Result result, const std::string& fileId);
  void OnDownloadComplete(audio::VoiceKit::Result result);
  void OnPlayComplete(audio::VoiceKit::Result result, const std::string& path);
  void OnSpeechToTextComplete(audio::VoiceKit::Result result, const std::string& fileId,
                              const std::string& text);

  std::unique_ptr<audio::VoiceKit> kit_;
  Settings settings_;

  audio::VoiceKit* mVoiceEngine = nullptr;  // set once the kit has started
  std::string mRecordPath;                  // the recording running or stopped last
  std::string mRootDir;
  bool mRecording = false;
  bool mPlaying = false;
  std::deque<std::string> mListPrepareToPlay;
  std::deque<std::string> mListDownload;
  bool mDownloading = false;
  bool mUploading = false;

  std::deque<UploadRequest> uploads_;     // wanted, oldest first
  std::optional<UploadRequest> running_;  // the upload the kit works on
  std::set<std::string> recorded_;        // stopped recordings not handed to Upload yet
  int recordCount_ = 0;
  std::string playingPath_;
  std::string downloadPath_;
  bool dropDownload_ = false;  // StopPlay came while the download ran
  double keyRetryAt_ = -1;     // real time of the next key request; below 0: none due
  double keyRetryDelay_ = kKeyRetryFirstSeconds;
};
