#include "client/Main.h"

#include "app/AndroidSDKInterface.h"
#include "app/Fps.h"
#include "app/LoadMgr.h"
#include "app/OutputLog.h"
#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "audio/Pinyin.h"
#include "audio/VoiceMessageController.h"
#include "client/Modules.h"
#include "client/VoiceKits.h"
#include "config/CfgManager.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadChanger.h"
#include "engine/Preferences.h"
#include "engine/Resets.h"
#include "engine/Zip.h"
#include "features/recharge/RechargeModule.h"
#include "hub/IBattle.h"
#include "hub/IPlatform.h"
#include "login/AuthMgr.h"
#include "login/DesktopSmsKit.h"
#include "login/HostCallbacks.h"
#include "login/IAPBridge.h"
#include "login/LoginMethodPanel.h"
#include "login/LoginMgr.h"
#include "login/LoginPanel.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"
#include "login/SMSLogin.h"
#include "login/ServerMgr.h"
#include "shell/BackKeyPanel.h"
#include "shell/DataStatistics.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "shell/StartupPanels.h"
#include "ui/ViewManager.h"


namespace {
Main*& Instance() {
  static Main* ins = nullptr;
  return ins;
}

std::unique_ptr<Share::Conf>& Config() {
  static std::unique_ptr<Share::Conf> conf;
  return conf;
}

// Start-up waits at most this long (frame clock) for each of its loads, then goes on with what
// it has; what is missing is then reported by the step that needs it.
constexpr double kLoadWaitSeconds = 60;

engine::Routine WaitLoad(engine::RoutineHandle load, std::string what) {
  auto done = [load] { return load.Done(); };
  if (!co_await engine::UntilOr(done, kLoadWaitSeconds)) {
    engine::Log::Error("[Main.StartUp] " + what + " did not load within " +
                       std::to_string(static_cast<int>(kLoadWaitSeconds)) + " s");
  }
}
}  // namespace

Main::Main() {
  // The common atlas: the template "common" in the bundle of the common atlas.
  preloadList.push_back("res/platform/atlas/common.ab|common");
  MistAlpha = 0.5f;
}

Main::~Main() {
  if (Instance() == this) Instance() = nullptr;
}

Main* Main::Ins() {
  return Instance();
}

const Share::Conf* Main::conf() {
  return Config().get();
}

void Main::Reset() {
  Instance() = nullptr;
  Config().reset();
}
const engine::Resets::Entry kResetEntry("Main", engine::Resets::kClient, &Main::Reset);

void Main::OnDestroyed() {
  if (Instance() == this) Instance() = nullptr;
}

void Main::OnFirstTick() {
  StartRoutine("StartUp", StartUp());
}

engine::Routine Main::StartUp() {
  mStage = "wait";
  co_await engine::NextFrame();
  engine::Device::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  mPreloadReady = false;
  mInputState = false;
  mReview = false;
  Instance() = this;
  // The back-key panel clears the flag however it goes, so the key always opens it again. Joined
  // on every start: the tests' resets empty the list between two starts.
  static engine::Event<>::Token backKeyToken = 0;
  BackKeyPanel::OnInputStateCleared.Remove(backKeyToken);
  backKeyToken = BackKeyPanel::OnInputStateCleared.Add([] {
    if (!Instance()) return;
    Instance()->mInputState = false;
    // A back key that closed the panel in this frame does not open it again.
    Instance()->mInputClearedFrame = engine::Clock::FrameCount();
  });
  engine::Device::SetTargetFrameRate(30);
#ifndef NDEBUG
  engine::Device::SetRunInBackground(true);
#else
  engine::Device::SetRunInBackground(false);
#endif
  engine::Device::SetSleepTimeout(engine::Device::kNeverSleep);
  root = &Owner();

  CopyQuibRes();
  Utils::Init();
  ProjectUtils::Init();
  // The store's answers go to the receiver that joins them.
  IAPBridge::InitIAp(PlatformMgr::MessagerName, "");
  LoadMgr::Instance().Init();
  PlatformMgr::Instance().Init();
  ViewManager::GetInstance().Init(root);

  mStage = "common resources";
  co_await preloadCommonResources();
  AndroidSDKInterface::Instance().CloseBarrier();

  mStage = "config";
  auto confTask = LoadTask::Make("res/config.txt", LoadTask::ResType::Text);
  LoadMgr::Instance().Load(confTask);
  co_await WaitLoad(confTask->Wait(), "res/config.txt");
  const std::string* text = std::any_cast<std::string>(&confTask->data);
  if (!confTask->success || text == nullptr) {
    engine::Log::Error("[Main.OnFirstTick] res/config.txt could not be loaded, start-up stops");
    mStage = "stopped: config";
    co_return;
  }
  try {
    Config() = std::make_unique<Share::Conf>(Share::Conf::FromString(*text));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[Main.OnFirstTick] res/config.txt: ") + e.what() +
                       ", start-up stops");
    mStage = "stopped: config";
    co_return;
  }

  mStage = "prepare";
  co_await Prepare();

  AuthMgr::Ins().Init(*Config(), mReview);
  // The SMS login on the desktop's kit, which asks the account service of the configuration.
  SMSLogin::Install(login::DesktopSmsKit::FromConf(*Config()));
  PreloginPanel::SetReview(mReview);
  MistAlpha = AuthMgr::Ins().MistAlpha();
  PlatformMgr::Instance().initConf(*Config());
  // A login panel the start-up chain hands over to but that is not built is said so. Joined on
  // every start: the tests' resets empty the list between two starts.
  static engine::Event<std::string>::Token panelMissingToken = 0;
  shell::StartupChain::OnLoginPanelMissing.Remove(panelMissingToken);
  panelMissingToken = shell::StartupChain::OnLoginPanelMissing.Add(
      [](const std::string&) { client::Say(client::kNotAvailableText); });
  login::JoinHostCallbacks();
  ViewManager::GetInstance().ShowView("SplashPanel");
  mPreloadReady = true;
  audio::CreateControllers();
  if (AudioController* ac = AudioController::Instance()) ac->Init();
  DoPrepare();

  mStage = "audio";
  if (AudioController* ac = AudioController::Instance()) {
    co_await WaitLoad(ac->Wait(), "the mixer");
  }
  if (VoiceMessageController* voice = VoiceMessageController::Instance()) {
    const VoiceMessageController::Settings settings =
        VoiceMessageController::ReadSettings(*Config());
    voice->SetSettings(settings);
    voice->SetKit(client::MakeVoiceKit(settings.server));
    voice->Init(engine::Device::UniqueIdentifier());
  }
  engine::Device::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  mStage = "done";
}

void Main::AddPreloads(GroupLoad& groupLoad, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    auto task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
    task->cache = true;
    task->lruType = LoadTask::LRUType::Permanent;
    task->percent = 10;
    groupLoad.Add(task);
  }
}

engine::Routine Main::preloadCommonResources() {
  auto group = LoadMgr::Instance().CreateGroupLoad();
  AddPreloads(*group, preloadList);
  group->Start();
  co_await WaitLoad(group->Wait(), "the common resources");
}

std::shared_ptr<LoadTask> Main::StartLoad(GroupLoad& groupLoad, const std::string& path,
                                          OnLoaded onLoaded) {
  auto task = LoadTask::Make(path, LoadTask::ResType::Binary);
  task->percent = 10;
  task->onLoaded = [onLoaded = std::move(onLoaded)](const std::string& p, const std::any& data,
                                                    const std::any&) {
    const auto* bytes = std::any_cast<std::vector<std::uint8_t>>(&data);
    if (bytes == nullptr || !onLoaded) return;
    try {
      onLoaded(*bytes);
    } catch (const std::exception& e) {
      engine::Log::Exception("[Main.StartLoad] " + p + ": " + e.what());
    }
  };
  groupLoad.Add(task);
  return task;
}

engine::Routine Main::Prepare() {
  auto group = LoadMgr::Instance().CreateGroupLoad();
  for (auto& entry : cfg::CfgManager::EarlyGroup()) {
    auto loader = entry.onLoaded;
    StartLoad(*group, "res/cfg/" + entry.name,
              [loader](const std::vector<std::uint8_t>& bytes) { loader(bytes); });
  }
  StartLoad(*group, "res/other/pinyin.txt",
            [](const std::vector<std::uint8_t>& bytes) { Pinyin::Instance().Load(bytes); });
  group->Start();
  co_await WaitLoad(group->Wait(), "the early tables");
  for (const auto& t : group->mListLoadTask)
    if (!t->success) engine::Log::Error("[Main.Prepare] " + t->path + " failed: " + t->error);
}

void Main::DoPrepare() {
  // The test platform (the platform id stays 0 until the platform layer's Init sets another)
  // shows the frame rate.
  if (!hub::Platform().IsPlatformBuild() && root != nullptr && root->GetComponent<Fps>() == nullptr)
    root->AddComponent<Fps>();
  LoginMgr::Instance().Init();
  LoginMgr::SetConfProvider([] { return Main::conf(); });
  // The version check fetches the server list; the server manager reads it.
  LoginMgr::SetServerListHandler([](bool ok, const std::string& textOrError) {
    if (ok)
      ServerMgr::Instance().OnServerListText(textOrError);
    else
      ServerMgr::Instance().OnServerListFailed(textOrError);
  });
  recharge::NotificationMgrInit();
  Settings::Instance().Init();
}

// --- First login -------------------------------------------------------------------------------

void Main::StartLogin() {
  if (!mPreloaded) {
    Preload();
    return;
  }
  OnlineMgr::Ins().DoLogin();
}

void Main::Preload() {
  if (mPreloadGroup) return;  // one preload at a time; its end connects
  mPreloadGroup = LoadMgr::Instance().CreateGroupLoad();
  mPreloadFiles.clear();
  for (auto& entry : cfg::CfgManager::GetAll()) {
    auto failed = std::make_shared<bool>(false);
    auto loader = entry.onLoaded;
    auto task = StartLoad(*mPreloadGroup, "res/cfg/" + entry.name,
                          [loader, failed](const std::vector<std::uint8_t>& bytes) {
                            try {
                              loader(bytes);
                            } catch (...) {
                              *failed = true;
                              throw;
                            }
                          });
    mPreloadFiles.push_back(PreloadFile{task, failed});
  }
  engine::Log::Info("[Main.Preload] loading " + std::to_string(mPreloadFiles.size()) +
                    " table files");
  engine::Handle<Main> self(this);
  mPreloadGroup->OnGroupLoadFinished = [self] {
    if (Main* m = self.Get()) m->onPreLoadComplete();
  };
  mPreloadGroup->Start();
}

void Main::onPreLoadComplete() {
  std::vector<PreloadFile> files = std::move(mPreloadFiles);
  mPreloadFiles.clear();
  mPreloadGroup.reset();
  int failures = 0;
  for (const PreloadFile& f : files) {
    if (f.task->success && !*f.loaderFailed) continue;
    ++failures;
    engine::Log::Error("[Main.onPreLoadComplete] " + f.task->path + " failed to load" +
                       (f.task->error.empty() ? std::string() : ": " + f.task->error));
  }
  if (failures > 0) {
    // The managers would start on missing tables: the login stops here, and says so.
    engine::Log::Error("[Main.onPreLoadComplete] " + std::to_string(failures) + " of " +
                       std::to_string(files.size()) + " table files failed; the login stops");
    client::Say(kTablesFailedText);
    return;
  }
  engine::Log::Info("[Main.onPreLoadComplete] all tables loaded (" + std::to_string(files.size()) +
                    " files)");
  mPreloaded = true;
  initModules();
  OnlineMgr::Ins().DoLogin();
}

void Main::initModules() {
  client::InitManagers();
}

// --- Speech-engine data ------------------------------------------------------------------------

bool Main::IsDirectoryEmpty(const std::string& path) {
  return engine::FileSystem::IsDirectoryEmpty(path);
}

void Main::CopyQuibRes() {
  if (!engine::Device::IsAndroid()) return;
  unzipPath = engine::FileSystem::DataDir().string() + "/res/aikit";
  if (IsDirectoryEmpty(unzipPath)) {
    StartRoutine("Load", Load());
    return;
  }
  engine::Log::Info("exist path=" + unzipPath);
  AndroidSDKInterface::Instance().InitTTS(unzipPath, Settings::Instance().GetTTSSpeed(),
                                          Settings::Instance().GetTTSSpeaker());
}

engine::Routine Main::Load() {
  std::string source = (engine::FileSystem::PackageDir() / "res/aikit/aikit.zip").string();
  engine::Log::Info("start load path=" + source);
  // The packaged file arrives like a download: at the end of the frame.
  std::string error;
  auto bytes = engine::FileSystem::ReadBytes(source, &error);
  co_await engine::EndOfFrame();
  if (!bytes) {
    engine::Log::Error("Error while accessing the asset: " + (error.empty() ? source : error));
    co_return;
  }
  unzipPath = engine::FileSystem::DataDir().string() + "/res/aikit";
  // The archive is kept beside the data folder, not inside it: the folder must be created by
  // the unpack alone, so that a half-written folder never counts as complete.
  std::string target = engine::FileSystem::DataDir().string() + "/res/aikit.zip";
  if (!engine::FileSystem::WriteBytes(target, *bytes)) {
    engine::Log::Error("Error while accessing the asset: cannot write " + target);
    co_return;
  }
  engine::Log::Info("File saved to: " + target);
  UnzipFile(target, unzipPath);
}

bool Main::UnzipFile(const std::string& zipFilePath, const std::string& outputPath) {
  engine::Zip::ExtractOptions options;
  options.skipUnsafeEntries = true;  // an entry that would leave the folder is refused
  options.replaceExisting = true;
  std::string error;
  if (!engine::Zip::ExtractTo(zipFilePath, outputPath, options, &error)) {
    engine::Log::Error("[Main.UnzipFile] " + error);
    return false;
  }
  engine::FileSystem::Delete(zipFilePath);
  AndroidSDKInterface::Instance().InitTTS(outputPath, Settings::Instance().GetTTSSpeed(),
                                          Settings::Instance().GetTTSSpeaker());
  return true;
}

// --- Frame, focus, quit ------------------------------------------------------------------------

void Main::Tick() {
  // The back key acts on every platform: the terminal host's Escape is the phone's back key.
  if (mInputState) {
    // A back-key panel that could not load would otherwise hold the flag for good.
    ViewManager& vm = ViewManager::GetInstance();
    ui::ViewType backKey = ViewManager::Name2Type("BackKeyPanel");
    if (backKey && !vm.IsShow(backKey) && !vm.IsLoading(backKey)) {
      mInputState = false;
      // Its layout is missing from the package: the key's press is answered all the same.
      engine::Log::Info("[Main.Tick] the back-key panel did not open");
      client::Say(client::kNotAvailableText);
    }
  }
  if (engine::Input::GetKeyDown(engine::Key::Escape) && !mInputState &&
      mInputClearedFrame != engine::Clock::FrameCount()) {
    mInputState = true;
    ViewManager::GetInstance().ShowView("BackKeyPanel");
    // Only the panel clears the flag: without one the key would never act again.
    if (!ViewManager::Name2Type("BackKeyPanel")) mInputState = false;
  }
  Utils::Update();
  MainThreadChanger::Ins().Update();
  OnlineMgr::Ins().Update();
  TimeUtil::Update();
  LoadMgr::Instance().Update();
  // PlatformMgr.ClickBack is an empty hook of the platform layer.
  DataStatistics::Instance().update();
}

void Main::OnAppFocus(bool focus) {
  if (!focus) {
    mStartCloseTiming = false;
    engine::Device::CollectGarbage();
    AndroidSDKInterface::Instance().OpenBarrier();
    if (hub::Battle().InBattle()) {
      mStartCloseTiming = true;
      mStartCloseTimingTime = engine::Clock::RealTime();
    }
    return;
  }
  AndroidSDKInterface::Instance().CloseBarrier();
  if (mStartCloseTiming &&
      engine::Clock::RealTime() - mStartCloseTimingTime > kBattleFocusLossLimit) {
    OnlineMgr::Ins().Close();
    OnlineMgr::Ins().DoReconnect();
    mStartCloseTiming = false;
    return;
  }
  OnlineMgr::Ins().DoReconnect();
}

void Main::OnAppQuit() {
  OnlineMgr::Ins().Close();
  LoadMgr::Instance().Release();
  // PlatformMgr.Exit is an empty hook of the platform layer.
  if (OutputLog* out = OutputLog::Ins()) out->Flush();
  if (AudioController* ac = AudioController::Instance()) ac->ReleaseAll(true);
  engine::Preferences::Instance().Save();
  AndroidSDKInterface::Instance().OpenBarrier();
}
