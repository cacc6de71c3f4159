/*
 * Runs the update flow at login: it compares the local and remote versions, decides between
 * nothing, a patch and a new client package, then downloads and applies what was offered.
 * VerifyVersion comes first, because StartUpdate and StartLoadNewClient act only on the decision
 * it leaves in mDecision. The waiting is done in coroutines that carry the serial they started
 * with and stop when Reset has changed mSerial. mBusy admits one update step at a time, while the
 * notice has its own flag; results leave as LoginEvent raises. The login sounds are kept here too.
 */
#include "login/LoginMgr.h"

#include <chrono>
#include <utility>

#include "app/AndroidSDKInterface.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "engine/Zip.h"
#include "login/LoginEvent.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"
#include "shell/ProjectUtils.h"

namespace fs = std::filesystem;

namespace {

// Set-up given from outside, kept apart from the LoginMgr object; Reset puts these defaults back.
// The unpack limit takes its budget from LoginMgr and its free-space reserve from the default
// ZipLimits.
struct Settings {
  std::function<const Share::Conf*()> conf;
  LoginMgr::ServerListHandler serverList;
  int requestMs = LoginMgr::kRequestTimeoutMs;
  int sizeMs = LoginMgr::kSizeTimeoutMs;
  engine::ZipLimits unpack{LoginMgr::kPatchBudget, engine::ZipLimits{}.keepFree};
};
// A function-local static is built on first use, so a setter works even if it is called during
// static initialisation.
Settings& Config() {
  static Settings s;
  return s;
}

// Appended as "?v=" to the small files' addresses: the address changes each second, so a cache
// keyed by address does not answer with an old copy.
std::string UnixSeconds() {
  using namespace std::chrono;
  return std::to_string(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

// The frame-clock seconds a wait on a request may last: its own time-out and a margin, so a
// client that never delivers cannot hold the flow.
double WaitLimit(int ms) {
  // For example, a time-out of 10000 ms gives 10 + 5 = 15 seconds, so the request's own time-out
  // normally comes first.
  return ms * 0.001 + 5.0;
}

// Waits until the call has delivered (or gives up and cancels it).
engine::Routine WaitCall(std::shared_ptr<engine::HttpCall> call, int ms) {
  // The lambda holds its own reference, so the call stays alive for as long as the wait polls it.
  auto done = [call] { return call->Done(); };
  if (!co_await engine::UntilOr(done, WaitLimit(ms))) call->Cancel();
}

// The exact file name of a package ("oskaro_" + a.b.c + ".apk", or that + ".temp").
bool IsPackageFileName(const std::string& name) {
  // The view is cut down step by step: "oskaro_1.2.3.apk.temp" loses ".temp", then the prefix and
  // the suffix, and "1.2.3" is left to parse. DeleteBeforeDownload deletes by this answer, so a
  // loose match would cost unrelated files.
  std::string_view n = name;
  constexpr std::string_view prefix = LoginMgr::PACKAGE_PREFIX;
  if (n.ends_with(".temp")) n.remove_suffix(5);
  constexpr std::string_view suffix = LoginMgr::PACKAGE_SUFFIX;
  if (!n.starts_with(prefix) || !n.ends_with(suffix)) return false;
  n.remove_prefix(prefix.size());
  n.remove_suffix(suffix.size());
  auto v = login::Version::Parse(n);
  // The round trip demands the exact spelling: a text that parses but would be printed differently
  // is not a package name.
  return v && v->ToString() == n;
}

// Prefers the project's controller and falls back to the global instance; the result can still be
// null, and callers check for it.
AudioController* Sounds() {
  AudioController* audio = ProjectUtils::GetAudioController();
  return audio ? audio : AudioController::Instance();
}

// A sound constant below 1 is a sound the content does not configure (the login music and the
// connecting sound are optional): no sound, and nothing asked of the audio table.
AudioPtr MakeSound(int audioCfgId) {
  if (audioCfgId < 1) return nullptr;
  AudioController* audio = Sounds();
  if (audio == nullptr) return nullptr;
  return audio->Create(audioCfgId, nullptr, engine::Vector3{}, "");
}

// Empties the caller's pointer, so a second release does nothing. With no controller left the
// sound is at least stopped.
void ReleaseSound(AudioPtr& sound) {
  if (!sound) return;
  if (AudioController* audio = Sounds())
    audio->Release(sound);
  else
    sound->Stop();
  sound = nullptr;
}

}  // namespace

// --- Set-up ----------------------------------------------------------------------------------

LoginMgr& LoginMgr::Instance() {
  static LoginMgr ins;
  return ins;
}

// Destroys the object and builds it again at the same address, so references from Instance() stay
// usable. The calls are cancelled first, while their pointers still exist. The serial is carried
// over and raised: a coroutine started under 4 finds 5 after its next wait and ends without
// touching the new state.
void LoginMgr::Reset() {
  LoginMgr& m = Instance();
  if (m.mCall) m.mCall->Cancel();
  if (m.mNoticeCall) m.mNoticeCall->Cancel();
  const std::uint64_t serial = m.mSerial + 1;
  m.~LoginMgr();
  new (&m) LoginMgr();
  m.mSerial = serial;
  Config() = Settings{};
}
const engine::Resets::Entry kResetEntry("LoginMgr", engine::Resets::kLogin, &LoginMgr::Reset);

// The provider is asked again at each version check and notice fetch; a missing provider or a null
// result ends as a missing update address.
void LoginMgr::SetConfProvider(std::function<const Share::Conf*()> provider) {
  Config().conf = std::move(provider);
}

// Without a handler updateServerList sends no request at all.
void LoginMgr::SetServerListHandler(ServerListHandler handler) {
  Config().serverList = std::move(handler);
}

// sizeMs applies to HEAD requests only; requestMs covers the other requests and the answer and
// read limits of both downloads.
void LoginMgr::SetTimeouts(int requestMs, int sizeMs) {
  Config().requestMs = requestMs;
  Config().sizeMs = sizeMs;
}

void LoginMgr::SetUnpackLimits(engine::ZipLimits limits) {
  Config().unpack = limits;
}

// Clears only the version texts; the parsed versions and the decision stay until a later step
// replaces them.
void LoginMgr::Init() {
  mLocalClientVersion.clear();
  mRemoteClientVersion.clear();
}

// --- Addresses -------------------------------------------------------------------------------

bool LoginMgr::IsAcceptedAddress(const std::string& url) {
  return engine::Http::IsSecureOrLoopback(url);
}

// Returns the update root with exactly the joining slash the other paths rely on: "x/up" becomes
// "x/up/", and "x/up/" stays. Empty means no usable setting, whether the table is null, the lookup
// throws or the value is blank.
std::string LoginMgr::ReadUpdateServerPath(const Share::Conf* conf) {
  if (conf == nullptr) return {};
  std::string base;
  try {
    base = std::string(engine::text::Trim(conf->getProperty(UPDATE_GROUP, UPDATE_ADDRESS)));
  } catch (const std::exception&) {
    return {};
  }
  if (base.empty()) return {};
  if (base.back() != '/') base += "/";
  return base;
}

// The suffix is part of the patch's file name, so a new platform number needs a case here or it
// asks for the name without a suffix.
std::string LoginMgr::GetPlatformSuffix() {
  switch (PlatformMgr::Instance().Platform()) {
    case 2:
      return "_android";
    case 1:
      return "_ios";
    default:
      return "";
  }
}

// A patch leads from one exact version to another: local 1.2.0, remote 1.3.0 and platform 2 give
// "1.3.0/1.2.0_android.zip" under the update root. Both version texts must be set before this is
// called.
std::string LoginMgr::PatchUrl() const {
  return mUpdateServerPath + mRemoteClientVersion + "/" + mLocalClientVersion +
         GetPlatformSuffix() + ".zip";
}

// False until both versions are known, and false for equal versions or an older remote one.
bool LoginMgr::NeedUpdate() const {
  return mLocal && mRemote && login::IsVersionANewer(*mRemote, *mLocal);
}

// The answer and read limits restart the question of silence, not of length; only a small request
// also gets a limit on its whole duration, which would cut off a long transfer.
engine::HttpRequest LoginMgr::Request(engine::HttpMethod method, std::string url,
                                      bool small) const {
  engine::HttpRequest req;
  req.method = method;
  req.url = std::move(url);
  const int ms = method == engine::HttpMethod::Head ? Config().sizeMs : Config().requestMs;
  req.answerTimeoutMs = ms;
  req.readTimeoutMs = ms;
  if (small) req.totalTimeoutMs = ms;
  return req;
}

// The busy flag is cleared before the raise, so a handler may retry at once; with the flag still
// set, that retry would be turned away. A failed notice releases only its own flag and leaves a
// running update step alone.
void LoginMgr::Fail(Failure failure, const std::string& where, const std::string& why) {
  engine::Log::Error("[LoginMgr." + where + "] " + why);
  mLastFailure = failure;
  if (failure == Failure::Notice) {
    mNoticeBusy = false;
    LoginEvent::OnNoticeFailed.Raise();
    return;
  }
  mBusy = false;
  LoginEvent::OnUpdateFailed.Raise();
}

// --- The check -------------------------------------------------------------------------------

void LoginMgr::VerifyVersion() {
  if (mBusy) {
    engine::Log::Warning("[LoginMgr.VerifyVersion] an update step is running; its events follow");
    return;
  }
  // Set before the coroutine starts and released only where the flow ends: in Fail, or just before
  // a result event. A new exit path must do one of the two, or later checks are refused.
  mBusy = true;
  mLastFailure = Failure::None;
  mDecision = login::UpdateKind::None;
  Utils::StartConroutine(verifyVersion(mSerial));
}

engine::Routine LoginMgr::verifyVersion(std::uint64_t serial) {
  const Share::Conf* conf = Config().conf ? Config().conf() : nullptr;
  mUpdateServerPath = ReadUpdateServerPath(conf);
  // A check that cannot start still ends in a later frame, never inside the caller.
  if (mUpdateServerPath.empty() || !IsAcceptedAddress(mUpdateServerPath)) {
    co_await engine::NextFrame();
    if (serial != mSerial) co_return;
  }
  if (mUpdateServerPath.empty()) {
    Fail(Failure::Config, "verifyVersion", "no update address in section \"update\"");
    co_return;
  }
  if (!IsAcceptedAddress(mUpdateServerPath)) {
    Fail(Failure::Config, "verifyVersion",
         "the update address is neither https nor loopback: " + mUpdateServerPath);
    co_return;
  }
  // The remote file is asked first; the local copies are read while it travels.
  const std::string versionUrl = mUpdateServerPath + VERSION_PATH_REMOTE + "?v=" + UnixSeconds();
  // The local copy keeps the call for this coroutine; mCall is there so that Reset can cancel it.
  auto call = engine::Http::Client().Send(Request(engine::HttpMethod::Get, versionUrl, true));
  mCall = call;

  // Two local versions can exist: the one packaged with the client and the one saved in the data
  // folder after a patch. Only the first line of each file counts.
  auto packagedText = engine::FileSystem::ReadText(Utils::GetWWWLocalFilePath(VERSION_PATH_LOCAL));
  std::optional<login::Version> packaged;
  if (packagedText)
    if (auto line = login::GetLine(*packagedText, 0)) packaged = login::Version::Parse(*line);
  const fs::path dataCopy = Utils::GetDataLocalFilePath(VERSION_PATH_LOCAL);
  std::optional<login::Version> data;
  // No file in the data folder is the normal state before anything was saved and gives no warning;
  // a file that cannot be parsed does.
  if (engine::FileSystem::IsFile(dataCopy)) {
    auto text = engine::FileSystem::ReadText(dataCopy);
    if (text)
      if (auto line = login::GetLine(*text, 0)) data = login::Version::Parse(*line);
    if (!data)
      engine::Log::Warning(
          "[LoginMgr.verifyVersion] the data folder's version file is not a.b.c;"
          " the packaged version counts");
  }
  co_await engine::NextFrame();
  if (serial != mSerial) co_return;
  // Without the packaged version there is nothing to compare against, so the request already
  // travelling is cancelled.
  if (!packaged) {
    call->Cancel();
    Fail(Failure::Version, "verifyVersion", "the packaged res/version.txt is missing or not a.b.c");
    co_return;
  }
  // For example, packaged 1.3.0 over saved 1.2.5 drops the patched files, and 1.3.0 becomes the
  // local version. With saved 1.3.1 the patched data is kept.
  if (data && login::IsVersionANewer(*packaged, *data)) {
    // A newer client was installed over older patches: they no longer apply.
    deleteAllDataFile();
    data.reset();
  }
  mLocal = data ? data : packaged;
  mLocalClientVersion = mLocal->ToString();

  co_await WaitCall(call, Config().requestMs);
  if (serial != mSerial) co_return;
  const engine::HttpResponse& r = call->Result();
  if (!r.Ok()) {
    Fail(Failure::Version, "verifyVersion", versionUrl + " failed: " + r.FailureText());
    co_return;
  }
  auto line = login::GetLine(r.Text(), 0);
  mRemote = line ? login::Version::Parse(*line) : std::nullopt;
  if (!mRemote) {
    Fail(Failure::Version, "verifyVersion", "the remote version is not a.b.c");
    co_return;
  }
  mRemoteClientVersion = mRemote->ToString();
  // The server list is requested after the decision whatever it was, so it arrives independently
  // of a patch or a package.
  compareVersionBetweenLocalAndRemote(serial, *mLocal, *mRemote);
  updateServerList();
}

// The folder is renamed first and deleted second: the rename takes the whole tree out of use, so
// an interrupted delete leaves remains only under the "old" name. Such remains are cleared at the
// start because they would block the next rename.
void LoginMgr::deleteAllDataFile() {
  const fs::path res = Utils::GetDataLocalFilePath(DATA_ROOT_PATH);
  const fs::path old = Utils::GetDataLocalFilePath(std::string(DATA_ROOT_PATH) + "old");
  engine::FileSystem::DeleteRecursive(old);
  if (!engine::FileSystem::Move(res, old) || !engine::FileSystem::DeleteRecursive(old))
    engine::Log::Error("[LoginMgr.deleteAllDataFile] cannot remove the patched resources");
}

void LoginMgr::compareVersionBetweenLocalAndRemote(std::uint64_t serial,
                                                   const login::Version& local,
                                                   const login::Version& remote) {
  mDecision = login::Decide(remote, local);
  switch (mDecision) {
    case login::UpdateKind::NewClient:
      // Also sets NewClientPath, without which StartLoadNewClient refuses to run.
      DeleteBeforeDownload();
      Utils::StartConroutine(getInstallNewClientBytes(serial));
      return;
    case login::UpdateKind::Patch:
      Utils::StartConroutine(getUpdateBytes(serial));
      return;
    // With equal versions the file is written again, which also repairs a missing or unreadable
    // copy. With local 1.3.0 and remote 1.2.0 nothing is written, and the flow still ends as
    // finished.
    case login::UpdateKind::None:
      // An older remote version (a server rolled back) never replaces the local one.
      if (remote == local && !saveVersionInfo()) {
        Fail(Failure::Version, "compareVersionBetweenLocalAndRemote",
             "cannot write the version file");
        return;
      }
      mBusy = false;
      LoginEvent::OnUpdateFinished.Raise();
      return;
  }
}

// Writes the remote version, so it may be called only when the data on disk already matches it.
bool LoginMgr::saveVersionInfo() {
  return engine::FileSystem::WriteText(Utils::GetDataLocalFilePath(VERSION_PATH_LOCAL),
                                       mRemoteClientVersion);
}

// Stands outside the busy flag and the failure stages: success and failure both go to the handler,
// with the list's text or the reason.
void LoginMgr::updateServerList() {
  if (!Config().serverList) {
    engine::Log::NotAvailable("ServerMgr.OnServerListLoaded");
    return;
  }
  const std::string url = mUpdateServerPath + SERVER_LIST_REMOTE + "?v=" + UnixSeconds();
  const std::uint64_t serial = mSerial;
  engine::Http::Client().Send(
      Request(engine::HttpMethod::Get, url, true), [serial, url](const engine::HttpResponse& r) {
        // The answer may come after a reset, which changes the serial and empties the handler;
        // both are checked before the handler is called.
        if (serial != Instance().mSerial || !Config().serverList) return;
        if (r.Ok()) {
          Config().serverList(true, r.Text());
        } else {
          engine::Log::Error("[LoginMgr.updateServerList] " + url + " failed: " + r.FailureText());
          Config().serverList(false, r.FailureText());
        }
      });
}

// --- Sizes -----------------------------------------------------------------------------------

engine::Routine LoginMgr::getRemoteFileSize(std::string url, std::shared_ptr<std::int64_t> size,
                                            std::shared_ptr<bool> failed) {
  *size = -1;
  *failed = true;
  // The outputs already say "failed" here, so each early exit needs no more than a return. They
  // are shared pointers because the caller reads them after this coroutine has ended.
  if (!engine::Http::IsHttpUrl(url)) {
    engine::Log::Error("[LoginMgr.GetRemoteFileSize] create url failed, url=" + url);
    co_return;
  }
  // HEAD asks for the headers alone, so the length is learnt without fetching the file.
  auto call = engine::Http::Client().Send(Request(engine::HttpMethod::Head, url, true));
  co_await WaitCall(call, Config().sizeMs);
  const engine::HttpResponse& r = call->Result();
  if (!r.Ok()) {
    engine::Log::Error("[LoginMgr.GetRemoteFileSize] get response failed, url=" + url + " (" +
                       r.FailureText() + ")");
    co_return;
  }
  *failed = false;
  *size = r.contentLength;
}

engine::Routine LoginMgr::getUpdateBytes(std::uint64_t serial) {
  auto size = std::make_shared<std::int64_t>(-1);
  auto failed = std::make_shared<bool>(true);
  co_await getRemoteFileSize(PatchUrl(), size, failed);
  if (serial != mSerial) co_return;
  // Stricter than the package's check: a failed request, an unknown length and a length of 0 all
  // end here, because the download needs an exact expected size.
  if (*size < 1) {
    co_await engine::NextFrame();
    if (serial != mSerial) co_return;
    Fail(Failure::PatchSize, "getUpdateBytes", "the patch has no size: " + PatchUrl());
    co_return;
  }
  // The size and the free flag must be in place before the raise, since a handler may read
  // UpdateBytes and call StartUpdate directly.
  UpdateBytes = *size;
  mBusy = false;
  LoginEvent::OnUpdateReady.Raise();
}

engine::Routine LoginMgr::getInstallNewClientBytes(std::uint64_t serial) {
  const std::string url = mUpdateServerPath + INSTALL_PATH_REMOTE;
  auto call = engine::Http::Client().Send(Request(engine::HttpMethod::Get, url, true));
  mCall = call;
  co_await WaitCall(call, Config().requestMs);
  if (serial != mSerial) co_return;
  const engine::HttpResponse& r = call->Result();
  if (!r.Ok()) {
    Fail(Failure::Install, "getInstallNewClientBytes", url + " failed: " + r.FailureText());
    co_return;
  }
  // The answer is a table with one package address per channel; a channel without an entry makes
  // the lookup throw and ends as an install failure.
  const std::string channel = PlatformMgr::Instance().Channel();
  std::string address;
  try {
    Share::Conf table = Share::Conf::FromString(r.Text());
    address = std::string(engine::text::Trim(table.getProperty(INSTALL_GROUP, channel)));
  } catch (const std::exception& e) {
    Fail(Failure::Install, "getInstallNewClientBytes",
         "no package address for channel \"" + channel + "\": " + e.what());
    co_return;
  }
  // This address comes out of a fetched table, so it is checked on its own; the check of the
  // update root says nothing about it.
  if (!IsAcceptedAddress(address)) {
    Fail(Failure::Install, "getInstallNewClientBytes",
         "the package address is neither https nor loopback: " + address);
    co_return;
  }
  NewClientUrl = address;
  auto size = std::make_shared<std::int64_t>(-1);
  auto failed = std::make_shared<bool>(true);
  co_await getRemoteFileSize(NewClientUrl, size, failed);
  if (serial != mSerial) co_return;
  // Only a failed request stops the flow. A package of unknown length is still offered, and its
  // size is then judged by the total the download reports.
  if (*failed) {
    Fail(Failure::Install, "getInstallNewClientBytes", "the package cannot be measured");
    co_return;
  }
  NewClientBytes = *size;
  co_await engine::Seconds(1);
  if (serial != mSerial) co_return;
  mBusy = false;
  LoginEvent::OnNeedInstallNewClient.Raise();
}

// --- The patch -------------------------------------------------------------------------------

void LoginMgr::StartUpdate() {
  if (mBusy) {
    engine::Log::Warning("[LoginMgr.StartUpdate] an update step is running");
    return;
  }
  // The decision stays Patch after a failed download or unpacking, so a retry needs no new version
  // check; a successful patch sets it to None.
  if (mDecision != login::UpdateKind::Patch) {
    engine::Log::Warning("[LoginMgr.StartUpdate] no patch is offered");
    return;
  }
  mBusy = true;
  mLastFailure = Failure::None;
  UpdatingProgress = 0;
  // The archive is fetched whole each time: a partial file of an earlier attempt may belong to
  // another remote version under the same name.
  const fs::path zipFile = Utils::GetDataLocalFilePath(mLocalClientVersion + ".zip");
  engine::FileSystem::Delete(zipFile.string() + ".temp");
  engine::HttpDownloadRequest req;
  req.url = PatchUrl();
  req.savePath = zipFile;
  req.expectedBytes = UpdateBytes;  // measured before the patch was offered
  req.answerTimeoutMs = Config().requestMs;
  req.readTimeoutMs = Config().requestMs;
  auto call = engine::Http::Client().Download(std::move(req));
  mCall = call;
  Utils::StartConroutine(NewUpdating(mSerial, call));
  PlayDownloadSound();
}

// Polls the transfer once a frame to feed UpdatingProgress, then hands the archive to unpackPatch.
engine::Routine LoginMgr::NewUpdating(std::uint64_t serial,
                                      std::shared_ptr<engine::HttpCall> call) {
  while (!call->Done()) {
    // 3 of 12 bytes gives 0.25. While the total is unknown the last value stays, which also avoids
    // a division by zero.
    if (call->BytesTotal() > 0)
      UpdatingProgress =
          static_cast<float>(call->BytesReceived()) / static_cast<float>(call->BytesTotal());
    co_await engine::EndOfFrame();
    if (serial != mSerial) co_return;
  }
  const engine::HttpResponse& r = call->Result();
  const fs::path zipFile = Utils::GetDataLocalFilePath(mLocalClientVersion + ".zip");
  if (!r.error.empty() || r.fileBytes < 1) {
    StopDownloadSound();
    engine::FileSystem::Delete(zipFile);
    Fail(Failure::Patch, "OnZipError",
         PatchUrl() + " failed: " + (r.error.empty() ? "empty archive" : r.error));
    co_return;
  }
  UpdatingProgress = 1;
  // OnZipLoaded: the archive has arrived.
  StopDownloadSound();
  PlayCompletionSound();
  co_await unpackPatch(serial, zipFile);
}

// Takes the path by value, because the coroutine goes on over many frames. Each failure deletes
// the archive and keeps the old version file, so the next check compares from the old version
// again.
engine::Routine LoginMgr::unpackPatch(std::uint64_t serial, fs::path zipFile) {
  std::string why;
  auto reader = engine::ZipReader::Open(zipFile, &why);
  if (!reader) {
    engine::FileSystem::Delete(zipFile);
    Fail(Failure::Patch, "OnZipLoaded", "the patch is not a zip archive: " + why);
    co_return;
  }
  // Staged whole first, then put in place: a patch that fails leaves the data folder as it was.
  auto merge = engine::ZipMerge::Begin(*reader, Utils::PersistentDataPath(), Config().unpack, &why);
  if (merge) {
    for (const std::string& name : merge->Skipped())
      engine::Log::Error("[LoginMgr.OnZipLoaded] skipped entry leaving the data folder: " + name);
  }
  // Unpacks a limited number of bytes per frame so the game keeps running. The second Staged test
  // lets the last step go straight on to the commit without waiting for another frame.
  while (merge && !merge->Staged()) {
    if (!merge->Step(kUnpackBytesPerFrame, &why)) break;
    if (merge->Staged()) break;
    co_await engine::NextFrame();
    if (serial != mSerial) co_return;
  }
  // Covers three failures in one place: the merge could not begin, a step failed, or the commit
  // failed; why holds the reason. The merge goes before the reader it uses, and the file is
  // deleted after both.
  if (!merge || !merge->Staged() || !merge->Commit(&why)) {
    merge.reset();
    reader.reset();  // the merge reads from the reader
    engine::FileSystem::Delete(zipFile);
    Fail(Failure::Patch, "OnZipLoaded",
         "the patch is not applied: " + why + "; the version stays " + mLocalClientVersion);
    co_return;
  }
  merge.reset();
  reader.reset();
  engine::FileSystem::Delete(zipFile);
  // Written only after the commit. If the game ends between the two, the old version is still on
  // record and the patch is offered again, instead of a version being claimed that was never
  // applied.
  if (!saveVersionInfo()) {
    Fail(Failure::Patch, "OnZipLoaded", "cannot write the version file");
    co_return;
  }
  // Brings the state to what a new check would find: NeedUpdate turns false and StartUpdate
  // refuses.
  mLocal = mRemote;
  mLocalClientVersion = mRemoteClientVersion;
  mDecision = login::UpdateKind::None;
  // mBusy stays set while the text is spoken, so no new step starts before the finish event.
  co_await afterSpeech(serial, TTS_UPDATE_FINISHED, [this] {
    mBusy = false;
    LoginEvent::OnUpdateFinished.Raise();
  });
}

engine::Routine LoginMgr::afterSpeech(std::uint64_t serial, int textId,
                                      std::function<void()> then) {
  TTSController* tts = ProjectUtils::GetTTSController();
  if (tts == nullptr) tts = TTSController::Instance();
  TTSInfoPtr info =
      tts ? tts->Synthesis(Utils::GetTTSText(textId), engine::SpeechPriority::Normal) : nullptr;
  // With no controller or no speech there is nothing to wait for, and the continuation runs at
  // once. A speech of 3000 ms may take up to 3 + 10 = 13 seconds before the flow goes on without
  // it.
  if (info) {
    const double limit = info->duration * 0.001 + 10.0;
    auto ended = [info] { return info->finished; };
    if (!co_await engine::UntilOr(ended, limit))
      engine::Log::Warning("[LoginMgr.afterSpeech] the speech did not end in time, going on");
  }
  // The continuations use the manager's members, so they must not run after a reset during the
  // speech.
  if (serial != mSerial) co_return;
  then();
}

// --- The new client --------------------------------------------------------------------------

void LoginMgr::DeleteBeforeDownload() {
  // With remote 2.0.0, "oskaro_2.0.0.apk" and its ".temp" are kept, the latter so that a broken
  // download can resume, while "oskaro_1.9.0.apk" is deleted.
  const std::string name = std::string(PACKAGE_PREFIX) + mRemoteClientVersion + PACKAGE_SUFFIX;
  NewClientPath = Utils::GetDataLocalFilePath(name);
  const fs::path dataDir = Utils::PersistentDataPath();
  for (const auto& entry : engine::FileSystem::ListDir(dataDir)) {
    if (entry.isDirectory || !IsPackageFileName(entry.name)) continue;
    if (entry.name == name || entry.name == name + ".temp") continue;
    const fs::path file = dataDir / entry.name;
    std::error_code ec;
    // symlink_status looks at the entry itself and not at its target, so links, and anything else
    // that is not a regular file, are left alone.
    if (fs::is_symlink(fs::symlink_status(file, ec)) || !fs::is_regular_file(file, ec)) continue;
    if (!engine::FileSystem::Delete(file))
      engine::Log::Error("[LoginMgr.DeleteBeforeDownload] cannot delete " + entry.name);
  }
}

void LoginMgr::StartLoadNewClient() {
  if (mBusy) {
    engine::Log::Warning("[LoginMgr.StartLoadNewClient] an update step is running");
    return;
  }
  if (mDecision != login::UpdateKind::NewClient || NewClientUrl.empty() || NewClientPath.empty()) {
    engine::Log::Warning("[LoginMgr.StartLoadNewClient] no new client is offered");
    return;
  }
  mBusy = true;
  mLastFailure = Failure::None;
  DownLoadNewClientProgress = 0;
  PlayDownloadSound();
  // Must be read before the download starts and begins to write that file; OnNewClientDone needs
  // to know whether there was a partial file to continue.
  const bool resumed = engine::FileSystem::FileSize(NewClientPath + ".temp") > 0;
  engine::HttpDownloadRequest req;
  req.url = NewClientUrl;
  req.savePath = NewClientPath;
  // A size below 1 was not learnt from the HEAD request and is passed on as -1, for unknown.
  req.expectedBytes = NewClientBytes >= 1 ? NewClientBytes : -1;
  req.answerTimeoutMs = Config().requestMs;
  req.readTimeoutMs = Config().requestMs;
  const std::uint64_t serial = mSerial;
  // The callbacks capture the serial and look up the instance again, so an answer that arrives
  // after a reset is dropped.
  mCall = engine::Http::Client().Download(
      std::move(req),
      [serial](std::int64_t current, std::int64_t total) {
        LoginMgr& m = Instance();
        if (serial != m.mSerial) return;
        m.mCurSize.Set(current);
        m.mTotalSize.Set(total);
        if (total > 0)
          m.DownLoadNewClientProgress = static_cast<float>(current) / static_cast<float>(total);
      },
      [serial, resumed](const engine::HttpResponse& r) {
        if (serial == Instance().mSerial) Instance().OnNewClientDone(serial, r, resumed);
      });
}

void LoginMgr::OnNewClientDone(std::uint64_t serial, const engine::HttpResponse& r, bool resumed) {
  // A failed transfer deletes nothing here, so a partial file can serve the next attempt.
  if (!r.error.empty()) {
    DownLoadError(r.error);
    return;
  }
  const fs::path file = NewClientPath;
  const std::string expectedName =
      std::string(PACKAGE_PREFIX) + mRemoteClientVersion + PACKAGE_SUFFIX;
  const std::int64_t size = engine::FileSystem::FileSize(file);
  // The measured size comes first and the download's own total stands in when there was none. If
  // neither is known, the package is refused rather than installed unchecked.
  const std::int64_t announced = NewClientBytes >= 1 ? NewClientBytes : r.fileTotal;
  // The first failed check gives the reason: name and folder, emptiness, size, then resume. A size
  // of 900 against an announced 1000 is refused. A plain 200 without a content range after a
  // resume means the whole file was sent where only the rest was expected.
  std::string why;
  if (file.filename().string() != expectedName ||
      file.parent_path() != fs::path(Utils::PersistentDataPath()))
    why = "the package is not " + expectedName + " in the data folder";
  else if (size < 1)
    why = "the package is empty";
  else if (announced < 1 || size != announced)
    why = "the package has " + std::to_string(size) + " bytes, announced " +
          std::to_string(announced);
  else if (resumed && r.status == 200 && r.Header("content-range").empty())
    why = "the server sent the whole file in answer to a resume";
  if (!why.empty()) {
    // Never installed; the next attempt starts from nothing.
    engine::FileSystem::Delete(file);
    engine::FileSystem::Delete(file.string() + ".temp");
    DownLoadError(why);
    return;
  }
  mCurSize.Set(size);
  mTotalSize.Set(size);
  DownLoadNewClientProgress = 1;
  StopDownloadSound();
  PlayCompletionSound();
  // Copied so that the package just checked is the one installed, even if NewClientPath changes
  // during the speech.
  const std::string path = NewClientPath;
  Utils::StartConroutine(afterSpeech(serial, TTS_INSTALL_FINISHED, [this, path] {
    // No LoginEvent is raised on this path: once the text is spoken, the host's installer takes
    // over.
    mBusy = false;
    AndroidSDKInterface::Instance().InstallAllApk(path);
  }));
}

void LoginMgr::DownLoadError(const std::string& why) {
  StopDownloadSound();
  Fail(Failure::NewClient, "DownLoadError", "load new client error: " + why);
}

// --- The notice ------------------------------------------------------------------------------

void LoginMgr::GetNoticeTTS() {
  // Separate from mBusy, so the notice can be fetched while an update step runs.
  if (mNoticeBusy) {
    engine::Log::Warning("[LoginMgr.GetNoticeTTS] the notice is being fetched");
    return;
  }
  mNoticeBusy = true;
  Utils::StartConroutine(verifyNotice(mSerial));
}

engine::Routine LoginMgr::verifyNotice(std::uint64_t serial) {
  const Share::Conf* conf = Config().conf ? Config().conf() : nullptr;
  // Reads the root afresh instead of using mUpdateServerPath, so the notice does not depend on
  // VerifyVersion having run.
  const std::string base = ReadUpdateServerPath(conf);
  if (base.empty() || !IsAcceptedAddress(base)) {
    co_await engine::NextFrame();
    if (serial != mSerial) co_return;
    Fail(Failure::Notice, "verifyNotice", "no usable update address");
    co_return;
  }
  const std::string url = base + NOTICE_PATH_REMOTE + "?v=" + UnixSeconds();
  auto call = engine::Http::Client().Send(Request(engine::HttpMethod::Get, url, true));
  mNoticeCall = call;
  co_await WaitCall(call, Config().requestMs);
  if (serial != mSerial) co_return;
  const engine::HttpResponse& r = call->Result();
  if (!r.Ok()) {
    Fail(Failure::Notice, "verifyNotice", url + " failed: " + r.FailureText());
    co_return;
  }
  // Cleared before the raise, so a handler can ask for the notice again; an empty text is raised
  // as well.
  mNoticeBusy = false;
  LoginEvent::OnNoticeTXT.Raise(r.Text());
}

// --- Sounds ----------------------------------------------------------------------------------

void LoginMgr::PlayLoginMusic() {
  // A second call leaves the playing music alone. If no sound could be made the pointer stays
  // null, and the next call tries again.
  if (mAudioLoginMusic) return;
  mAudioLoginMusic = MakeSound(cfg::Consts::AUDIO_CFG_ID_LOGIN_MUSIC);
  if (mAudioLoginMusic) mAudioLoginMusic->Play();
}

void LoginMgr::StopLoginMusic() {
  ReleaseSound(mAudioLoginMusic);
}

// Follows the login music's pattern: one sound at a time, until StopAudioConnecting releases it.
void LoginMgr::PlayAudioConnecting() {
  if (mAudioConnecting) return;
  mAudioConnecting = MakeSound(cfg::Consts::AUDIO_CFG_ID_CONNECTING);
  if (mAudioConnecting) mAudioConnecting->Play();
}

void LoginMgr::StopAudioConnecting() {
  ReleaseSound(mAudioConnecting);
}

void LoginMgr::PlayDownloadSound() {
  if (!mDownLoadNewClientAudio)
    mDownLoadNewClientAudio = MakeSound(cfg::Consts::AUDIO_DOWNLOAD_NEWCLIENT);
  if (mDownLoadNewClientAudio) mDownLoadNewClientAudio->Play();
}

void LoginMgr::StopDownloadSound() {
  if (mDownLoadNewClientAudio) mDownLoadNewClientAudio->Stop();
}

// The completion sound takes over the download sound's slot, so the old sound is released first;
// otherwise its only pointer here would be overwritten without a release.
void LoginMgr::PlayCompletionSound() {
  ReleaseSound(mDownLoadNewClientAudio);
  mDownLoadNewClientAudio = MakeSound(cfg::Consts::AUDIO_DOWNLOAD_NEWCLIENT_END);
  if (mDownLoadNewClientAudio) mDownLoadNewClientAudio->Play();
}
