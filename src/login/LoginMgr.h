// LoginMgr: the version check and update of the login road, and the login's two sounds.
//
// Every time the login panel shows it asks for a check (VerifyVersion). The check reads the
// client's version (the packaged "res/version.txt", or the data folder's copy left by a patch),
// fetches the update server's "version.txt", and decides: nothing (OnUpdateFinished), a patch
// (its size is measured: OnUpdateReady) or a new client package (its address comes from the
// server's "install.txt" for the player's channel and its size is measured:
// OnNeedInstallNewClient). Right after the decision the server list is fetched for the server
// list's handler. On the player's confirmation a patch is downloaded and unpacked into the data
// folder (StartUpdate), or the new client package is downloaded, with resume, and handed to the
// host's installer (StartLoadNewClient). The login notice is fetched on its own (GetNoticeTTS).
//
// No dead ends: every request ends in an event (LoginEvent), failures included, so the panel
// always has something to say and a double tap to retry. Requests carry time-outs (45 s by
// default; size requests 10 s) and never block a frame: sizes are asked with an asynchronous
// HEAD and a patch unpacks a few entries per frame. One flow runs at a time: a check, patch or
// package download asked while another runs is refused with a log line (its events still come).
//
// What the update flow trusts: the update address and the package address must be https, or
// http on the loopback interface, and so must every redirect on the way (engine/Http.h); the
// version file, the package table, the list and the notice are refused over 1 MiB, the patch
// and the package over the size measured before; the remote version names files only in its
// canonical a.b.c form; patch entries that would leave the data folder are skipped; a remote
// version older than the local one never overwrites the version file; a patch unpacks within
// its budget (kPatchBudget, checked with the data folder's free space before anything is
// written), its entries streamed into a staging folder and put in place only when all were
// written, so a patch that fails leaves the data folder and the version as they were; a
// package is handed to the installer only when it is
// complete (its size equals the announced length, more than 0 bytes, not a whole file sent
// in answer to a resume) under its expected name; only exact "oskaro_*.apk" and
// "oskaro_*.apk.temp" files directly in the data folder are ever deleted.
//
// Main thread only; the transfers run on the HTTP client's threads and report through its
// per-frame poll.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "audio/Audio.h"
#include "engine/Atomic.h"
#include "engine/Conf.h"
#include "engine/Http.h"
#include "engine/Routine.h"
#include "engine/Zip.h"
#include "login/Version.h"

class LoginMgr {
 public:
  static constexpr int TTS_GAME_NAME = 90;
  static constexpr int TTS_UPDATE_FINISHED = 91;
  static constexpr int TTS_INSTALL_FINISHED = 98;
  static constexpr const char* VERSION_PATH_LOCAL = "res/version.txt";
  static constexpr const char* VERSION_PATH_REMOTE = "version.txt";
  static constexpr const char* INSTALL_PATH_REMOTE = "install.txt";
  static constexpr const char* NOTICE_PATH_REMOTE = "notice.txt";
  static constexpr const char* SERVER_LIST_LOCAL = "res/serverlist.xml";
  static constexpr const char* SERVER_LIST_REMOTE = "serverlist.xml";
  static constexpr const char* CONFIG_PATH = "res/config.txt";
  static constexpr const char* UPDATE_GROUP = "update";
  static constexpr const char* UPDATE_ADDRESS = "address";
  static constexpr const char* UPDATE_ADDRESS_REVIEW = "address_review";
  static constexpr const char* DATA_ROOT_PATH = "res";
  static constexpr const char* INSTALL_GROUP = "install";
  static constexpr const char* PACKAGE_PREFIX = "oskaro_";
  static constexpr const char* PACKAGE_SUFFIX = ".apk";
  // Time-out of a size request (HEAD).
  static constexpr int kSizeTimeoutMs = 10000;
  // Time-out of every other request: the answer, each pause while reading, and (for the small
  // files) the whole request.
  static constexpr int kRequestTimeoutMs = 45000;
  // Patch bytes staged per frame at most (one entry always goes through whole).
  static constexpr std::uint64_t kUnpackBytesPerFrame = 1u << 20;
  // The most a patch may unpack to in all (its entries' declared sizes).
  static constexpr std::uint64_t kPatchBudget = 512ull << 20;

  // Which request of the flow failed last.
  enum class Failure {
    None,
    Config,     // no usable update address
    Version,    // the local or remote version file
    Install,    // "install.txt", the channel's package address or its size request
    PatchSize,  // the patch's size request
    Patch,      // the patch download or unpack
    NewClient,  // the package download
    Notice,     // the login notice
  };

  static LoginMgr& Instance();
  // Back to the initial state: requests cancelled, sounds dropped, settings and handlers reset
  // (tests).
  static void Reset();

  // --- Wiring (the composition root) ----------------------------------------------------
  // Where the parsed "res/config.txt" comes from; read at every check.
  static void SetConfProvider(std::function<const Share::Conf*()> provider);
  // The server list's handler: called with true and the text of "serverlist.xml", or with
  // false and the error, when its fetch ends. Without one the list is not fetched.
  using ServerListHandler = std::function<void(bool ok, const std::string& textOrError)>;
  static void SetServerListHandler(ServerListHandler handler);
  // Time-outs in milliseconds (tests shorten them).
  static void SetTimeouts(int requestMs, int sizeMs);
  // What a patch may unpack and leave free: kPatchBudget and the engine's reserve by default.
  static void SetUnpackLimits(engine::ZipLimits limits);

  // --- The flow -------------------------------------------------------------------------
  void Init();
  void VerifyVersion();
  bool NeedUpdate() const;
  void StartUpdate();
  void StartLoadNewClient();
  void GetNoticeTTS();
  // "_android" on Android (platform id 2), "_ios" on iOS (1), empty elsewhere.
  static std::string GetPlatformSuffix();
  // Sets NewClientPath and deletes older packages (see the file comment).
  void DeleteBeforeDownload();

  void PlayLoginMusic();
  void StopLoginMusic();
  void PlayAudioConnecting();
  void StopAudioConnecting();
  // Whether the login music and the connecting sound are held (playing or loading).
  bool LoginMusicOn() const { return mAudioLoginMusic != nullptr; }
  bool ConnectingSoundOn() const { return mAudioConnecting != nullptr; }

  // https, or http to a loopback host (127.0.0.0/8, "localhost", "[::1]").
  static bool IsAcceptedAddress(const std::string& url);
  // The update address of the configuration with a trailing "/"; empty when missing.
  static std::string ReadUpdateServerPath(const Share::Conf* conf);

  // --- State --------------------------------------------------------------------------------
  bool IsBusy() const { return mBusy; }
  bool IsNoticeLoading() const { return mNoticeBusy; }
  Failure LastFailure() const { return mLastFailure; }
  const std::string& UpdateServerPath() const { return mUpdateServerPath; }
  const std::string& LocalClientVersion() const { return mLocalClientVersion; }
  const std::string& RemoteClientVersion() const { return mRemoteClientVersion; }
  // The patch archive's address for the current versions.
  std::string PatchUrl() const;

  std::int64_t UpdateBytes = 0;
  std::int64_t NewClientBytes = -1;
  std::string NewClientUrl;
  std::string NewClientPath;
  float UpdatingProgress = 0;
  float DownLoadNewClientProgress = 0;

 private:
  LoginMgr() = default;

  engine::Routine verifyVersion(std::uint64_t serial);
  engine::Routine getInstallNewClientBytes(std::uint64_t serial);
  engine::Routine getUpdateBytes(std::uint64_t serial);
  engine::Routine NewUpdating(std::uint64_t serial, std::shared_ptr<engine::HttpCall> call);
  engine::Routine unpackPatch(std::uint64_t serial, std::filesystem::path zipFile);
  engine::Routine verifyNotice(std::uint64_t serial);
  engine::Routine afterSpeech(std::uint64_t serial, int textId, std::function<void()> then);
  // A size request that ends; -1 with *failed set when there was no usable answer.
  engine::Routine getRemoteFileSize(std::string url, std::shared_ptr<std::int64_t> size,
                                    std::shared_ptr<bool> failed);
  void compareVersionBetweenLocalAndRemote(std::uint64_t serial, const login::Version& local,
                                           const login::Version& remote);
  void updateServerList();
  bool saveVersionInfo();
  void deleteAllDataFile();
  void OnNewClientDone(std::uint64_t serial, const engine::HttpResponse& result, bool resumed);
  void DownLoadError(const std::string& why);
  void Fail(Failure failure, const std::string& where, const std::string& why);
  engine::HttpRequest Request(engine::HttpMethod method, std::string url, bool small) const;
  void PlayDownloadSound();
  void StopDownloadSound();
  void PlayCompletionSound();

  std::string mUpdateServerPath;
  std::string mLocalClientVersion;
  std::string mRemoteClientVersion;
  std::optional<login::Version> mLocal;
  std::optional<login::Version> mRemote;
  login::UpdateKind mDecision = login::UpdateKind::None;
  AudioPtr mAudioLoginMusic;
  AudioPtr mAudioConnecting;
  AudioPtr mDownLoadNewClientAudio;
  Share::AtomicLong mCurSize;
  Share::AtomicLong mTotalSize;

  bool mBusy = false;
  bool mNoticeBusy = false;
  Failure mLastFailure = Failure::None;
  // Bumped by Reset: routines and callbacks of an earlier life end without effect.
  std::uint64_t mSerial = 1;
  std::shared_ptr<engine::HttpCall> mCall;
  std::shared_ptr<engine::HttpCall> mNoticeCall;
};
