#include "client/AudioTest.h"

#include <any>
#include <climits>
#include <map>

#include "app/Fps.h"
#include "app/LoadMgr.h"
#include "app/OutputLog.h"
#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "client/Main.h"
#include "client/Modules.h"
#include "config/CfgManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"
#include "features/role/RoleMgr.h"
#include "hub/IPlatform.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "ui/ViewManager.h"

using engine::NotAvailable;

namespace {
AudioTest*& Instance() {
  static AudioTest* ins = nullptr;
  return ins;
}
}  // namespace

const std::vector<std::string>& AudioTest::TableFiles() {
  static const std::vector<std::string> files = {
      "cfg.Strings.oc",      "cfg.AudioCfg.oc", "cfg.NotificationCfg.oc",   "cfg.Consts.oc",
      "cfg.ReverbPreset.oc", "cfg.MapCfg.oc",   "cfg.TerrainSurfaceCfg.oc", "cfg.NpcCfg.oc",
      "cfg.RoleCfg.oc",      "cfg.SpotCfg.oc",  "cfg.PlayListCfg.oc",       "cfg.AudioTypeCfg.oc"};
  return files;
}

AudioTest::AudioTest() {
  preloadList.push_back("res/platform/atlas/common.ab|common");
}

AudioTest::~AudioTest() {
  if (Instance() == this) Instance() = nullptr;
}

AudioTest* AudioTest::Ins() {
  return Instance();
}

void AudioTest::Reset() {
  Instance() = nullptr;
}
const engine::Resets::Entry kResetEntry("AudioTest", engine::Resets::kClient, &AudioTest::Reset);

void AudioTest::OnDestroyed() {
  if (Instance() == this) Instance() = nullptr;
}

void AudioTest::OnFirstTick() {
  StartRoutine("StartUp", StartUp());
}

engine::Routine AudioTest::StartUp() {
  mPreloadReady = false;
  Instance() = this;
#ifndef NDEBUG
  engine::Device::SetTargetFrameRate(INT_MAX);
#else
  engine::Device::SetTargetFrameRate(30);
#endif
  engine::Device::SetSleepTimeout(engine::Device::kNeverSleep);
  root = &Owner();
  Utils::Init();
  ProjectUtils::Init();
  LoadMgr::Instance().Init();
  ViewManager::GetInstance().Init(root);

  mStage = "common resources";
  {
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

  ViewManager::GetInstance().ShowView("MistPanel", -1, std::any(true));

  mStage = "tables";
  {
    // The registry's loaders, which record how each file's load ended.
    std::map<std::string, cfg::OnLoaded> loaders;
    for (auto& entry : cfg::CfgManager::GetAll()) loaders.emplace(entry.name, entry.onLoaded);
    auto group = LoadMgr::Instance().CreateGroupLoad();
    for (const std::string& name : TableFiles()) {
      auto it = loaders.find(name);
      if (it == loaders.end()) continue;  // every one of them is a core or domain table
      auto loader = it->second;
      Main::StartLoad(*group, "res/cfg/" + name,
                      [loader](const std::vector<std::uint8_t>& bytes) { loader(bytes); });
    }
    group->Start();
    co_await group->Wait();
    for (const auto& t : group->mListLoadTask)
      if (!t->success)
        engine::Log::Error("[AudioTest.OnFirstTick] " + t->path + " failed: " + t->error);
  }

  mPreloadReady = true;
  audio::CreateControllers();
  mStage = "audio";
  if (AudioController* ac = AudioController::Instance()) {
    ac->Init();
    engine::RoutineHandle mixer = ac->Wait();
    while (!mixer.Done()) co_await engine::NextFrame();
  }

  // The platform layer is never initialised here, so the platform is the test platform.
  if (!hub::Platform().IsPlatformBuild() && root->GetComponent<Fps>() == nullptr)
    root->AddComponent<Fps>();
  NotAvailable("ServerMgr.Init");
  NotAvailable("NotificationMgr.Init");
  Settings::Instance().Init();
  RoleMgr::Instance().InitForAudioTest(mapCfgId);
  if (AudioController* ac = AudioController::Instance()) ac->InitScene();
  mStage = "entering";
  engine::RoutineHandle entering = StartRoutine("EnterMap", ProjectUtils::EnterMap(mapCfgId));
  hub::Role().EnableRoleController(true);
  co_await entering;
  mStage = "done";
  // Without a map there is nothing to hear: say so rather than leave the player in silence.
  if (!hub::World().Loaded()) client::Say(client::kNotAvailableText);
}

void AudioTest::Tick() {
  TimeUtil::Update();
  LoadMgr::Instance().Update();
}

void AudioTest::OnAppQuit() {
  LoadMgr::Instance().Release();
  if (OutputLog* out = OutputLog::Ins()) out->Flush();
}
