/*
 * Brings the game up in one coroutine and then serves the frame, focus and quit callbacks.
 * OnFirstTick starts StartUp, which sets up the services, waits for the common bundles, reads the
 * configuration, waits for the early data in Prepare and then opens the splash panel and audio.
 * Later steps use what earlier ones produced, so their order matters; mStage names the step
 * reached, or "stopped: config" when the configuration fails. The instance pointer and the
 * configuration are process-wide statics behind Ins() and conf(), and both can be null.
 */
#include "app/Main.h"

#include "app/AppLog.h"
#include "app/AppServices.h"
#include "app/LoadMgr.h"
#include "app/MainThreadChanger.h"
#include "app/OutputLog.h"
#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "config/CfgManager.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Zip.h"

using app::AppServices;

namespace {
Main*& Instance() {
  static Main* ins = nullptr;
  return ins;
}

// Owns the parsed configuration independently of any Main object: destroying Main leaves it in
// place, while Reset frees it and invalidates pointers taken from conf().
std::unique_ptr<Share::Conf>& Config() {
  static std::unique_ptr<Share::Conf> conf;
  return conf;
}
}  // namespace

Main::Main() {
  // The common atlas: the template "common" in the bundle of the common atlas.
  preloadList.push_back("res/platform/atlas/common.ab|common");
  MistAlpha = 0.5f;
}

Main::~Main() {
  // The check keeps a Main that is not the registered one from clearing another's registration.
  if (Instance() == this) Instance() = nullptr;
}

// Null until StartUp has passed its first frame wait, and again after the instance is destroyed or
// Reset runs.
Main* Main::Ins() {
  return Instance();
}

// Null until StartUp has parsed res/config.txt; it stays null if that step fails on a first start.
const Share::Conf* Main::conf() {
  return Config().get();
}

void Main::Reset() {
  Instance() = nullptr;
  Config().reset();
}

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
  engine::Device::SetTargetFrameRate(30);
#ifndef NDEBUG
  engine::Device::SetRunInBackground(true);
#else
  engine::Device::SetRunInBackground(false);
#endif
  engine::Device::SetSleepTimeout(engine::Device::kNeverSleep);
  root = &Owner();

  // Not awaited: when the speech data must be unpacked, Load runs as its own routine beside the
  // rest of the start-up.
  CopyQuibRes();
  Utils::Init();
  AppServices::Project().Init();
  LoadMgr::Instance().Init();
  AppServices::Platform().PlatformInit();
  AppServices::Views().Init(root);

  mStage = "common resources";
  co_await preloadCommonResources();
  AppServices::Platform().CloseBarrier();

  mStage = "config";
  auto confTask = LoadTask::Make("res/config.txt", LoadTask::ResType::Text);
  LoadMgr::Instance().Load(confTask);
  co_await confTask->Wait();
  // The pointer form of any_cast gives null instead of throwing when the task holds no string. The
  // text stays inside confTask, which this coroutine keeps alive.
  const std::string* text = std::any_cast<std::string>(&confTask->data);
  if (!confTask->success || text == nullptr) {
    AppLog::Error("[Main.OnFirstTick] res/config.txt could not be loaded, start-up stops");
    mStage = "stopped: config";
    co_return;
  }
  try {
    // Parsing finishes before the assignment, so a throwing FromString leaves Config() as it was.
    Config() = std::make_unique<Share::Conf>(Share::Conf::FromString(*text));
  } catch (const std::exception& e) {
    AppLog::Error(std::string("[Main.OnFirstTick] res/config.txt: ") + e.what() +
                  ", start-up stops");
    mStage = "stopped: config";
    co_return;
  }

  mStage = "prepare";
  // The tables must be read before the login, splash and audio steps below; a failed table is
  // logged and does not stop them.
  co_await Prepare();

  // Dereferencing is possible because each configuration failure above has already ended the
  // routine.
  AppServices::Platform().AuthInit(*Config());
  AppServices::Platform().PlatformInitConf(*Config());
  AppServices::Views().ShowView("SplashPanel");
  mPreloadReady = true;
  AppServices::Audio().Init();
  DoPrepare();

  mStage = "audio";
  // Voice messages are set up only after the audio service's own start has been waited for.
  co_await AppServices::Audio().Wait();
  AppServices::Audio().VoiceMessageInit(engine::Device::UniqueIdentifier());
  engine::Device::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  mStage = "done";
}

// Loads each preloadList entry as a cached bundle marked Permanent. All tasks join the group
// before Start, and the routine resumes when the group's wait ends.
engine::Routine Main::preloadCommonResources() {
  auto group = LoadMgr::Instance().CreateGroupLoad();
  for (const std::string& path : preloadList) {
    auto task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
    task->cache = true;
    task->lruType = LoadTask::LRUType::Permanent;
    task->percent = 10;
    group->Add(task);
  }
  group->Start();
  co_await group->Wait();
}

// Only builds the task and adds it to the group; loading begins when the caller starts the group.
// The callback gets the bytes, and a standard exception it throws is logged here with the path
// instead of reaching the loader.
std::shared_ptr<LoadTask> Main::StartLoad(GroupLoad& groupLoad, const std::string& path,
                                          OnLoaded onLoaded) {
  auto task = LoadTask::Make(path, LoadTask::ResType::Binary);
  task->percent = 10;
  task->onLoaded = [onLoaded = std::move(onLoaded)](const std::string& p, const std::any& data,
                                                    const std::any&) {
    // Data of another type gives null here, so the callback is skipped rather than handed
    // something it cannot read.
    const auto* bytes = std::any_cast<std::vector<std::uint8_t>>(&data);
    if (bytes == nullptr || !onLoaded) return;
    try {
      onLoaded(*bytes);
    } catch (const std::exception& e) {
      AppLog::Exception("[Main.StartLoad] " + p + ": " + e.what());
    }
  };
  groupLoad.Add(task);
  return task;
}

// Gathers the early configuration tables and the pinyin list into one group, then waits for them
// together. An entry named "a.bytes", for example, is read from "res/cfg/a.bytes".
engine::Routine Main::Prepare() {
  auto group = LoadMgr::Instance().CreateGroupLoad();
  for (auto& entry : cfg::CfgManager::EarlyGroup()) {
    // Copied into the lambda below, because the callback runs after this loop iteration is over.
    auto loader = entry.onLoaded;
    StartLoad(*group, "res/cfg/" + entry.name,
              [loader](const std::vector<std::uint8_t>& bytes) { loader(bytes); });
  }
  StartLoad(*group, "res/other/pinyin.txt", [](const std::vector<std::uint8_t>& bytes) {
    AppServices::Project().PinyinLoad(bytes);
  });
  group->Start();
  co_await group->Wait();
  // Failures are checked after the wait, when each task has its result; they are reported one by
  // one and the start-up carries on.
  for (const auto& t : group->mListLoadTask)
    if (!t->success) AppLog::Error("[Main.Prepare] " + t->path + " failed: " + t->error);
}

void Main::DoPrepare() {
  if (AppServices::Platform().IsTest()) AppServices::Project().AddFps(root);
  AppServices::Platform().LoginInit();
  AppServices::Platform().NotificationInit();
  AppServices::Settings().Init();
}

// --- Speech-engine data ------------------------------------------------------------------------

bool Main::IsDirectoryEmpty(const std::string& path) {
  return engine::FileSystem::IsDirectoryEmpty(path);
}

// Acts on Android only. An empty data folder starts Load, which begins speech after unpacking; a
// filled one is taken as unpacked already, and speech begins at once.
void Main::CopyQuibRes() {
  if (!AppServices::Platform().IsAndroid()) return;
  unzipPath = engine::FileSystem::DataDir().string() + "/res/aikit";
  if (IsDirectoryEmpty(unzipPath)) {
    StartRoutine("Load", Load());
    return;
  }
  engine::Log::Info("exist path=" + unzipPath);
  AppServices::Platform().InitTTS(unzipPath, AppServices::Settings().TTSSpeed(),
                                  AppServices::Settings().TTSSpeaker());
}

// Takes the packaged archive through a file in the data folder to the unpacked speech data. A read
// or write failure is logged and ends the routine before UnzipFile, so speech is not initialised
// and the output folder is not touched.
engine::Routine Main::Load() {
  std::string source = (engine::FileSystem::PackageDir() / "res/aikit/aikit.zip").string();
  engine::Log::Info("start load path=" + source);
  // The packaged file arrives like a download: at the end of the frame.
  std::string error;
  auto bytes = engine::FileSystem::ReadBytes(source, &error);
  co_await engine::EndOfFrame();
  if (!bytes) {
    // Falls back to the source path when the read gave no error text, so the log line still names
    // the file.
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

// Returns false and keeps the archive when extraction fails. On success the archive is deleted and
// speech starts from outputPath, so InitTTS is reached only after a complete extraction.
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
  AppServices::Platform().InitTTS(outputPath, AppServices::Settings().TTSSpeed(),
                                  AppServices::Settings().TTSSpeaker());
  return true;
}

// --- Frame, focus, quit ------------------------------------------------------------------------

void Main::Tick() {
  // The back key acts on every platform: the terminal host's Escape is the phone's back key.
  if (engine::Input::GetKeyDown(engine::Key::Escape) && !mInputState) {
    // While this is set, further Escape presses are ignored, so one press opens one panel.
    mInputState = true;
    AppServices::Views().ShowView("BackKeyPanel");
    // Only the panel clears the flag: without one the key would never act again.
    if (!AppServices::Views().HasView("BackKeyPanel")) mInputState = false;
  }
  Utils::Update();
  MainThreadChanger::Ins().Update();
  AppServices::Online().Update();
  TimeUtil::Update();
  LoadMgr::Instance().Update();
  AppServices::Platform().ClickBack();
  AppServices::Project().StatisticsUpdate();
}

// Losing focus opens the platform barrier and, in battle, notes the time. Regaining it closes the
// barrier and reconnects; after a battle absence longer than kBattleFocusLossLimit the connection
// is closed first, so the reconnect starts from a closed one.
void Main::OnAppFocus(bool focus) {
  if (!focus) {
    // Cleared on each loss and set again only in battle, so a start time from an earlier absence
    // is not measured again.
    mStartCloseTiming = false;
    engine::Device::CollectGarbage();
    AppServices::Platform().OpenBarrier();
    if (AppServices::Battle().InBattle()) {
      mStartCloseTiming = true;
      mStartCloseTimingTime = engine::Clock::RealTime();
    }
    return;
  }
  AppServices::Platform().CloseBarrier();
  // RealTime is compared strictly: an absence of exactly the limit still takes the plain reconnect
  // below.
  if (mStartCloseTiming &&
      engine::Clock::RealTime() - mStartCloseTimingTime > kBattleFocusLossLimit) {
    AppServices::Online().Close();
    AppServices::Online().DoReconnect();
    mStartCloseTiming = false;
    return;
  }
  AppServices::Online().DoReconnect();
}

void Main::OnAppQuit() {
  AppServices::Online().Close();
  LoadMgr::Instance().Release();
  AppServices::Platform().Exit();
  // Comes after the network, loader and platform have shut down, so errors they left queued can
  // still be written. Ins() is null when no log component is active.
  if (OutputLog* out = OutputLog::Ins()) out->Flush();
  AppServices::Audio().ReleaseAll(true);
  engine::Preferences::Instance().Save();
  AppServices::Platform().OpenBarrier();
}
