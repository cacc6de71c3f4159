/*
 * Fetches a client package, speaks its progress and passes it to the host. CheckVersion1 starts a
 * download only when the host has no package yet and the file name is acceptable. Running reports
 * go to OnProgress, but the one that reaches the total is held back until the completion callback
 * has checked the file on disk. That last report then leads through OnProgress to Finish. The
 * milestone, completion and install flags are spent once and come back only with Reset.
 */
#include "login/DownLoaderManager.h"

#include "app/AndroidSDKInterface.h"
#include "app/Utils.h"
#include "audio/TTSController.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "login/Downloader.h"
#include "login/Version.h"

namespace {

// "oskaro_1.2.3.apk" leaves "1.2.3", which must parse and print back unchanged, so another
// spelling of the same version is refused. Prefix and suffix share no characters, so cutting both
// cannot run past the end.
bool IsPackageName(std::string_view name) {
  constexpr std::string_view prefix = "oskaro_";
  constexpr std::string_view suffix = ".apk";
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
  name.remove_prefix(prefix.size());
  name.remove_suffix(suffix.size());
  auto v = login::Version::Parse(name);
  return v && v->ToString() == name;
}

}  // namespace

DownLoaderManager& DownLoaderManager::Instance() {
  static DownLoaderManager ins;
  return ins;
}

void DownLoaderManager::Reset() {
  DownLoaderManager& m = Instance();
  // The call is cancelled first because its callbacks reach the manager through Instance(). The
  // new object is built in the same storage, so references already handed out stay usable.
  if (m.mCall) m.mCall->Cancel();
  m.~DownLoaderManager();
  new (&m) DownLoaderManager();
}
const engine::Resets::Entry kResetEntry("DownLoaderManager", engine::Resets::kLogin,
                                        &DownLoaderManager::Reset);

bool DownLoaderManager::MilestonePending(int percent) const {
  for (std::size_t i = 0; i < kMilestones.size(); ++i)
    if (kMilestones[i] == percent) return mPending[i];
  return false;
}

void DownLoaderManager::StartLoadNewClient(const std::string& NewClientUrl,
                                           const std::string& NewClientPath) {
  // Stored before the download starts, since the completion callback and Finish read the path from
  // here.
  _NewClientPath = NewClientPath;
  mCall = Downloader::SingleDownload(
      Downloader::DownloadUnit(NewClientUrl, NewClientPath),
      // The last report is made once the file has been checked (below).
      [](std::int64_t current, std::int64_t total) {
        if (current != total) Instance().OnProgress(current, total);
      },
      [](const Downloader::DownloadUnit&, const std::string& why) {
        engine::Log::Error("[DownLoaderManager.StartLoadNewClient] load new client error: " + why);
      },
      [](const engine::HttpResponse& r) {
        DownLoaderManager& m = Instance();
        const std::int64_t size = engine::FileSystem::FileSize(m._NewClientPath);
        const std::int64_t total = r.fileTotal;
        // The size test is needed beside the comparison: an empty file with an announced total of
        // 0 would otherwise count as complete.
        if (size < 1 || size != total ||
            !IsPackageName(std::filesystem::path(m._NewClientPath).filename().string())) {
          // Deleted so that a package that failed the check does not stay under its final name.
          engine::FileSystem::Delete(m._NewClientPath);
          engine::Log::Error(
              "[DownLoaderManager.StartLoadNewClient] load new client error: the "
              "package is incomplete");
          return;
        }
        m.OnProgress(size, total);
      });
}

void DownLoaderManager::OnProgress(std::int64_t current, std::int64_t total) {
  mCurSize.Set(current);
  mTotalSize.Set(total);
  // Without a known total there is no percentage, and the division below would be by zero; the
  // counters are already updated.
  if (total <= 0) return;
  DownLoadNewClientProgress = static_cast<float>(current) / static_cast<float>(total);
  const int c = static_cast<int>(DownLoadNewClientProgress * 100);
  std::string milestone;
  if (c > 0) {
    // Skips spent milestones, tests the first pending one and stops either way. If the first
    // report is 12 percent, it spends milestone 1 and says 12; a next report of 13 percent spends
    // milestone 5 and says 13.
    for (std::size_t i = 0; i < kMilestones.size(); ++i) {
      if (!mPending[i]) continue;
      if (c >= kMilestones[i]) {
        mPending[i] = false;
        milestone = Utils::GetTTSText(TTS_LOADPROGRESS, {Utils::GetNumberTTSText(c)});
      }
      break;
    }
  }
  const bool complete = current == total;
  // On the first complete report the milestone is not spoken alone; it is put in front of the
  // completion text below, making one utterance.
  if (!milestone.empty() && !(complete && overfinish)) {
    if (TTSInfoPtr info =
            TTSController::Instance()->Synthesis(milestone, engine::SpeechPriority::Normal))
      mLastTipsTime = static_cast<float>(engine::Clock::RealTime() + info->duration * 0.001);
  }
  if (!complete) return;
  if (overfinish) {
    overfinish = false;
    engine::Log::Info("[DownLoaderManager.OnProgress] load new client success");
    const std::string text = milestone + Utils::GetTTSText(TTS_LOADFINISH);
    if (TTSInfoPtr info =
            TTSController::Instance()->Synthesis(text, engine::SpeechPriority::Normal))
      mLastTipsTime = static_cast<float>(engine::Clock::RealTime() + info->duration * 0.001);
  }
  // Reached on every complete report, even when the completion was already spoken; isInstall is
  // what keeps the installer from being started twice.
  Finish();
}

void DownLoaderManager::Finish() {
  engine::Log::Info("[DownLoaderManager.OnProgress] start install");
  AndroidSDKInterface& host = AndroidSDKInterface::Instance();
  if (host.CheckAlreadyAPK()) {
    host.GoApk();
    return;
  }
  if (!isInstall) return;
  isInstall = false;
  engine::Log::Info(
      "[DownLoaderManager.OnProgress] -------------InstallAllApk1-------------"
      "_NewClientPath=" +
      _NewClientPath);
  host.InstallAllApk1(_NewClientPath);
}

void ApkHelper::CheckVersion1(const std::string& url, const std::string& fileName) {
  const bool present = AndroidSDKInterface::Instance().CheckAlreadyAPK();
  engine::Log::Info(std::string("[ApkHelper.CheckVersion1] CheckAlreadyAPK: ") +
                    (present ? "true" : "false"));
  if (present) {
    AndroidSDKInterface::Instance().GoApk();
    return;
  }
  // Checked before the name is joined to the data folder, so a name with a path in it does not
  // choose the target.
  if (!IsPackageName(fileName)) {
    engine::Log::Error("[ApkHelper.CheckVersion1] not a package file name: " + fileName);
    return;
  }
  DownLoaderManager::Instance().StartLoadNewClient(url, Utils::GetDataLocalFilePath(fileName));
}
