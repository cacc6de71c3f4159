/*
 * Runs voice messages as queues served once per frame. StartRecord and StopRecord reach the kit at
 * once, while Upload and Play only queue work. Tick polls the kit, whose completions free the busy
 * flags, and then Serve starts the next work. A received message moves from mListDownload through
 * downloadPath_ and mListPrepareToPlay to playingPath_. SetKit and SetSettings must come before
 * Init, because mVoiceEngine stays null until the kit has started and the operations depend on it.
 */
#include "audio/VoiceMessageController.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "audio/AudioController.h"
#include "audio/VoiceEvent.h"
#include "engine/Clock.h"
#include "engine/Conf.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"

namespace {

// The controller constructed last. The destructor and OnDestroyed clear it only while it still
// points to themselves, so an old controller going away does not unset its successor.
VoiceMessageController* gInstance = nullptr;

using Result = audio::VoiceKit::Result;

int Code(Result result) {
  return static_cast<int>(result);
}

void LogError(const char* method, const std::string& message) {
  engine::Log::Error(std::string("[VoiceMessageController.") + method + "] " + message);
}

// Logs a refused call as its label followed by the code; true when accepted.
bool Accepted(const char* method, const char* label, int code) {
  if (code == audio::VoiceKit::kOk) return true;
  LogError(method, label + std::to_string(code));
  return false;
}

void LogException(const char* method) {
  engine::Log::CurrentException(std::string("[VoiceMessageController.") + method + "]");
}

// A missing group and a missing key both give an empty string, so ReadSettings returns a complete
// Settings whatever the file holds.
std::string Setting(const Share::Conf& conf, const char* key) {
  auto group = conf.Groups().find("voice");
  if (group == conf.Groups().end()) return {};
  auto it = group->second.find(key);
  return it == group->second.end() ? std::string() : it->second;
}

}  // namespace

VoiceMessageController::Settings VoiceMessageController::ReadSettings(const Share::Conf& conf) {
  return Settings{Setting(conf, "appId"), Setting(conf, "appKey"), Setting(conf, "server")};
}

VoiceMessageController::VoiceMessageController() {
  gInstance = this;
}

VoiceMessageController::~VoiceMessageController() {
  if (gInstance == this) gInstance = nullptr;
}

VoiceMessageController* VoiceMessageController::Instance() {
  return gInstance;
}

void VoiceMessageController::SetKit(std::unique_ptr<audio::VoiceKit> kit) {
  // mVoiceEngine is a plain pointer into kit_. Replacing the kit after a successful start would
  // leave that pointer dangling.
  if (mVoiceEngine) {
    LogError("SetKit", "the voice service runs already, the kit stays");
    return;
  }
  kit_ = std::move(kit);
}

bool VoiceMessageController::Ready(const char* operation) const {
  if (mVoiceEngine) return true;
  engine::NotAvailable(std::string("VoiceMessageController.") + operation);
  return false;
}

void VoiceMessageController::Init(const std::string& deviceId) {
  if (mVoiceEngine) return;
  if (!kit_) {
    engine::NotAvailable("VoiceMessageController.Init");
    return;
  }
  try {
    // Without its application info and initialisation the kit cannot work: the handle stays
    // unset, the operations stay unavailable, and a later Init tries again.
    bool started = Accepted("Init", "setAppInfo ",
                            kit_->SetAppInfo(settings_.appId, settings_.appKey, deviceId));
    // The kit's Init stands before "&& started" so that it is called, and its code logged, even
    // when SetAppInfo was refused.
    started = Accepted("Init", "init ", kit_->Init()) && started;
    if (!started) {
      LogError("Init", "the voice service did not start");
      return;
    }
    // From here on a further Init returns at once. Refusals of the steps below are only logged and
    // do not undo the start.
    mVoiceEngine = kit_.get();
    audio::VoiceKit::Handlers handlers;
    // The handlers capture this, so they must not outlive the controller; OnDestroyed replaces
    // them with an empty set.
    handlers.onApplyMessageKey = [this](Result r) { OnApplyMessageKeyComplete(r); };
    handlers.onUpload = [this](Result r, const std::string&, const std::string& fileId) {
      OnUploadComplete(r, fileId);
    };
    handlers.onDownload = [this](Result r, const std::string&, const std::string&) {
      OnDownloadComplete(r);
    };
    handlers.onPlay = [this](Result r, const std::string& path) { OnPlayComplete(r, path); };
    handlers.onSpeechToText = [this](Result r, const std::string& fileId, const std::string& text) {
      OnSpeechToTextComplete(r, fileId, text);
    };
    mVoiceEngine->SetHandlers(std::move(handlers));
    Accepted("Init", "invoke ", mVoiceEngine->Invoke(kInvokeCommand, 0, 0, std::string()));
    Accepted("Init", "SetMode ", mVoiceEngine->SetMessageMode());
    Accepted("Init", "setServerInfo ",
             mVoiceEngine->SetServerInfo(settings_.server, std::string()));
    ApplyKey();

    const std::filesystem::path root = engine::FileSystem::DataDir() / kFolderName;
    mRootDir = root.string() + "/";
    // Messages do not survive a restart: the folder starts empty.
    if (engine::FileSystem::Exists(root)) engine::FileSystem::DeleteRecursive(root);
    // Making the recordings folder must follow the deletion, which takes the whole tree. Recording
    // numbers start again with each controller, so leftovers could otherwise share a name with a
    // new recording.
    if (!engine::FileSystem::MakeDirs(root / kRecordFolder))
      LogError("Init", "the work folder cannot be made: " + mRootDir);
    RestoreVolumes();
  } catch (...) {
    LogException("Init");
  }
}

void VoiceMessageController::ApplyKey() {
  // Cleared before the request, so Tick does not ask again while an answer is pending. Clearing it
  // afterwards would erase the time KeyFailed sets on a refusal.
  keyRetryAt_ = -1;
  if (!Accepted("ApplyKey", "Apply ", mVoiceEngine->ApplyMessageKey(kApplyKeyTimeoutMs)))
    KeyFailed();
}

// Uses the current delay and then doubles it for the next failure: 1, 2, 4, 8, 16, 32, then 60
// because 64 is capped, and 60 from there on. A granted key sets it back to 1.
void VoiceMessageController::KeyFailed() {
  keyRetryAt_ = engine::Clock::RealTime() + keyRetryDelay_;
  keyRetryDelay_ = std::min(keyRetryDelay_ * 2, kKeyRetryMaxSeconds);
}

void VoiceMessageController::RestoreVolumes() {
  if (AudioController* ac = AudioController::Instance()) ac->VolumeUp(true);
}

// Accepts an empty path or a file that is already gone, so callers need not know whether the kit
// wrote anything.
void VoiceMessageController::Discard(const std::string& path) {
  if (!path.empty() && engine::FileSystem::Exists(path)) engine::FileSystem::Delete(path);
}

void VoiceMessageController::Tick() {
  if (!mVoiceEngine) return;
  try {
    // Polling comes first: a completion delivered here clears its busy flag, and Serve can start
    // the next transfer or playback in the same tick.
    mVoiceEngine->Poll();
    if (keyRetryAt_ >= 0 && engine::Clock::RealTime() >= keyRetryAt_) ApplyKey();
    Serve();
  } catch (...) {
    LogException("Tick");
  }
}

// Starts at most one upload, one playback and one download per call. Uploads are looked at first
// and so go before waiting downloads: with one of each queued, the upload sets mUploading, the
// download block is skipped, and the download starts only after OnUploadComplete has cleared the
// flag.
void VoiceMessageController::Serve() {
  if (!uploads_.empty() && !mUploading && !mDownloading) {
    UploadRequest request = std::move(uploads_.front());
    uploads_.pop_front();
    if (Accepted("Upload", ("Upload " + request.path + " ").c_str(),
                 mVoiceEngine->UploadRecordedFile(request.path, kTransferTimeoutMs))) {
      mUploading = true;
      // The request is kept whole until the answer arrives, because OnUploadComplete needs both
      // its path, to delete the file, and its owner.
      running_ = std::move(request);
    } else {
      // A refused upload is not queued again; its recording is deleted.
      Discard(request.path);
    }
  }
  if (!mListPrepareToPlay.empty() && !mPlaying && !mRecording) {
    // Taken off the queue before the kit is asked or an event is raised, so a handler that calls
    // Play or StopPlay can change the queues freely. The path is moved into playingPath_ only on
    // acceptance, which keeps it intact for the failure event.
    std::string path = std::move(mListPrepareToPlay.front());
    mListPrepareToPlay.pop_front();
    if (Accepted("Play", "Play Fail: ", mVoiceEngine->PlayRecordedFile(path))) {
      mPlaying = true;
      playingPath_ = std::move(path);
    } else {
      // An empty or undecodable clip: the kit refuses it.
      RestoreVolumes();
      VoiceEvent::OnPlayFail.Raise(path);
    }
  }
  if (!mListDownload.empty() && !mDownloading && !mUploading) {
    std::string fileId = std::move(mListDownload.front());
    mListDownload.pop_front();
    // Play has checked the id: it holds no separator and is neither "." nor "..".
    std::string path = mRootDir + fileId + ".dat";
    if (Accepted("Play", "Play Download ",
                 mVoiceEngine->DownloadRecordedFile(fileId, path, kTransferTimeoutMs))) {
      mDownloading = true;
      dropDownload_ = false;
      downloadPath_ = std::move(path);
    } else {
      VoiceEvent::OnPlayFail.Raise(path);
    }
  }
}

void VoiceMessageController::StartRecord() {
  if (!Ready("StartRecord")) return;
  try {
    if (mRecording) {
      LogError("StartRecord", "a recording runs already");
      return;
    }
    if (mPlaying) {
      // Playback is given up before the kit is told to stop, so OnPlayComplete ignores a late
      // completion and raises neither play event. Queued clips stay queued and wait in Serve until
      // mRecording is false.
      mPlaying = false;
      playingPath_.clear();
      Accepted("StartRecord", "StopPlay ", mVoiceEngine->StopPlayFile());
    }
    // The number goes up even if the kit then refuses, so no two attempts share a file. The first
    // recording is "rec/1.dat" under mRootDir.
    std::string path = mRootDir + kRecordFolder + "/" + std::to_string(++recordCount_) + ".dat";
    if (!Accepted("StartRecord", "StartRecord ", mVoiceEngine->StartRecording(path))) return;
    // Set only after the kit has accepted. PressToTalk reads isRecording directly after this call
    // to learn whether a recording runs.
    mRecording = true;
    mRecordPath = std::move(path);
  } catch (...) {
    LogException("StartRecord");
  }
}

void VoiceMessageController::StopRecord() {
  try {
    std::string path;
    if (mRecording && mVoiceEngine) {
      mRecording = false;
      path = mRecordPath;
      // The path must be in recorded_ before the event below, because a handler may call Upload
      // from inside it, as PressToTalk does. If the kit refuses the stop, the path is still raised
      // but Upload will not take it.
      if (Accepted("StopRecord", "StopRecord ", mVoiceEngine->StopRecording()))
        recorded_.insert(path);
    }
    mRecording = false;
    // Raised in every case; empty when nothing was being recorded.
    VoiceEvent::OnStopRecord.Raise(path);
    RestoreVolumes();
  } catch (...) {
    LogException("StopRecord");
  }
}

void VoiceMessageController::Upload(const std::string& path, UploadOwner owner) {
  if (!Ready("Upload")) return;
  // The erase both checks and claims the path: the first call for a recording removes one entry
  // and goes on, a second removes none and is refused.
  if (recorded_.erase(path) == 0) {
    LogError("Upload", "not a stopped recording waiting to be sent: \"" + path + "\"");
    return;
  }
  uploads_.push_back(UploadRequest{path, std::move(owner)});
}

void VoiceMessageController::Play(const std::string& fileID) {
  if (!Ready("Play")) return;
  // Without focus the request is dropped silently, not kept for later.
  if (!engine::Engine::HasFocus()) return;
  if (!audio::VoiceKit::IsServiceFileId(fileID)) {
    // The id came from another player: it is not repeated in the log.
    LogError("Play", "not a voice file id, nothing is fetched");
    return;
  }
  mListDownload.push_back(fileID);
}

// Leaves the upload the kit already works on alone; only uploads still waiting in uploads_ are
// abandoned, together with their files.
void VoiceMessageController::StopPlay() {
  // Nothing plays without the kit; panels call this whenever the player moves on.
  if (!mVoiceEngine) return;
  try {
    mListPrepareToPlay.clear();
    mListDownload.clear();
    // The kit's interface has no call to cancel a download. mDownloading therefore stays set, and
    // Serve starts no other transfer until the completion arrives and the file is dropped.
    if (mDownloading) dropDownload_ = true;
    for (const UploadRequest& request : uploads_) Discard(request.path);
    uploads_.clear();
    mPlaying = false;
    playingPath_.clear();
    // Called after the flags are cleared, and also when nothing plays. The volume is restored as
    // well, since a finished download may have lowered it for a clip that now never starts.
    Accepted("StopPlay", "StopPlay ", mVoiceEngine->StopPlayFile());
    RestoreVolumes();
  } catch (...) {
    LogException("StopPlay");
  }
}

void VoiceMessageController::OnApplyMessageKeyComplete(Result result) {
  try {
    if (result == Result::Success) {
      keyRetryAt_ = -1;
      // A later failure starts again with the short wait rather than the one reached before.
      keyRetryDelay_ = kKeyRetryFirstSeconds;
      return;
    }
    LogError("OnApplyMessageKeyComplete",
             "OnApplyMessageKeyComplete error, code=" + std::to_string(Code(result)));
    KeyFailed();
  } catch (...) {
    LogException("OnApplyMessageKeyComplete");
  }
}

void VoiceMessageController::OnUploadComplete(Result result, const std::string& fileId) {
  try {
    if (!mUploading || !running_) {
      LogError("OnUploadComplete", "no upload runs, the answer is dropped");
      return;
    }
    // The request is moved out and the state freed before anything else is called, so a throwing
    // owner or handler cannot leave the controller looking busy and block later transfers.
    UploadRequest request = std::move(*running_);
    running_.reset();
    mUploading = false;
    // The recording is deleted after success and failure alike; from here on the message is known
    // by its service id only.
    Discard(request.path);
    // A reported success with a malformed id counts as a failure too. The log then reads "Upload
    // Fail:0".
    if (result != Result::Success || !audio::VoiceKit::IsServiceFileId(fileId)) {
      LogError("OnUploadComplete", "Upload Fail:" + std::to_string(Code(result)));
      RestoreVolumes();
      return;
    }
    // Asked for before the id is handed out, yet the text cannot overtake it, since the kit
    // answers only from a later Poll. A refusal is logged and the id is still delivered.
    Accepted("OnUploadComplete", "SpeechToText ",
             mVoiceEngine->SpeechToText(fileId, 0, kSpeechToTextTimeoutMs));
    if (request.owner)
      request.owner(fileId);
    else
      VoiceEvent::OnUpload.Raise(fileId);
  } catch (...) {
    LogException("OnUploadComplete");
  }
}

void VoiceMessageController::OnDownloadComplete(Result result) {
  try {
    if (!mDownloading) {
      LogError("OnDownloadComplete", "no download runs, the answer is dropped");
      return;
    }
    mDownloading = false;
    std::string path = std::move(downloadPath_);
    downloadPath_.clear();
    // Tested before the result, so an abandoned download that failed raises no OnPlayFail, and
    // whatever it wrote is deleted.
    if (dropDownload_) {
      // The player moved on while it ran.
      dropDownload_ = false;
      Discard(path);
      return;
    }
    if (result != Result::Success) {
      LogError("OnDownloadComplete", "Download Fail:" + std::to_string(Code(result)));
      RestoreVolumes();
      // A clip too long, missing or late never plays: its listener hears so now.
      VoiceEvent::OnPlayFail.Raise(path);
      return;
    }
    // The sound is lowered as the clip is queued. Completions arrive inside Poll, so Serve can
    // start the clip in the same tick when nothing plays or records.
    if (AudioController* ac = AudioController::Instance()) ac->VolumeDown();
    mListPrepareToPlay.push_back(std::move(path));
  } catch (...) {
    LogException("OnDownloadComplete");
  }
}

// Both the flag and the path must match. If one clip was stopped and another has started, a late
// completion of the first finds mPlaying true but a different playingPath_, and must not end the
// second.
void VoiceMessageController::OnPlayComplete(Result result, const std::string& path) {
  try {
    // A playback stopped by StopPlay or a recording has been given up already.
    if (!mPlaying || path != playingPath_) return;
    mPlaying = false;
    playingPath_.clear();
    RestoreVolumes();
    if (result == Result::PlayFinished) {
      VoiceEvent::OnPlaySucceed.Raise(path);
    } else {
      LogError("OnPlayComplete", "Play Fail");
      VoiceEvent::OnPlayFail.Raise(path);
    }
  } catch (...) {
    LogException("OnPlayComplete");
  }
}

// A failed transcription is only logged: the message itself has been delivered by then and no
// event tells listeners.
void VoiceMessageController::OnSpeechToTextComplete(Result result, const std::string& fileId,
                                                    const std::string& text) {
  try {
    if (result == Result::Success)
      VoiceEvent::OnSpeechToText.Raise(fileId, text);
    else
      LogError("OnSpeechToTextComplete", "SpeechToTex Fail:" + std::to_string(Code(result)));
  } catch (...) {
    LogException("OnSpeechToTextComplete");
  }
}

void VoiceMessageController::OnAppPause(bool pause) {
  if (!mVoiceEngine) return;
  try {
    if (pause)
      Accepted("OnAppPause", "Pause ", mVoiceEngine->Pause());
    else
      Accepted("OnAppPause", "Resume ", mVoiceEngine->Resume());
  } catch (...) {
    LogException("OnAppPause");
  }
}

void VoiceMessageController::OnDestroyed() {
  // Unsubscribes first, because the handlers hold a plain this that would dangle once the
  // controller is gone.
  if (mVoiceEngine) mVoiceEngine->SetHandlers({});
  if (gInstance == this) gInstance = nullptr;
}
