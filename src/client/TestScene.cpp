/*
 * Brings up what a stand-alone scene needs in one coroutine, started on the first tick, and then
 * hands over to the derived scene's RunScene. The running scene is published through a single
 * static pointer, set as StartUp begins and cleared on destruction or reset. Meanwhile Tick
 * updates the timers and the loader while StartUp waits for its load groups.
 */
#include "client/TestScene.h"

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
#include "config/CfgManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"
#include "hub/IPlatform.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "ui/ViewManager.h"

namespace {
TestScene*& Instance() {
  static TestScene* ins = nullptr;
  return ins;
}
const engine::Resets::Entry kResetEntry("TestScene", engine::Resets::kClient, &TestScene::Reset);
}  // namespace

TestScene::TestScene() {
  preloadList.push_back("res/platform/atlas/common.ab|common");
}

TestScene::~TestScene() {
  // Clears the pointer only while it still names this scene, so a later scene that has taken the
  // slot stays current.
  if (Instance() == this) Instance() = nullptr;
}

TestScene* TestScene::Current() {
  return Instance();
}

void TestScene::Reset() {
  Instance() = nullptr;
}

void TestScene::OnDestroyed() {
  if (Instance() == this) Instance() = nullptr;
}

void TestScene::OnFirstTick() {
  StartRoutine("StartUp", StartUp());
}

engine::Routine TestScene::StartUp() {
  mPreloadReady = false;
  // Published before the first co_await, so callers that ask during loading already find this
  // scene, with PreloadReady() still false.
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
    Main::AddPreloads(*group, preloadList);
    group->Start();
    co_await group->Wait();
  }

  ViewManager::GetInstance().ShowView("MistPanel", -1, std::any(true));

  mStage = "tables";
  {
    // The registry's loaders, which record how each file's load ended.
    std::map<std::string, cfg::OnLoaded> loaders;
    // Indexed by name because the registry is walked once while Tables() sets the load order;
    // emplace keeps the first entry of a repeated name.
    for (auto& entry : cfg::CfgManager::GetAll()) loaders.emplace(entry.name, entry.onLoaded);
    auto group = LoadMgr::Instance().CreateGroupLoad();
    for (const std::string& name : Tables()) {
      auto it = loaders.find(name);
      if (it == loaders.end()) {
        engine::Log::Error("[TestScene.StartUp] " + name + " is not a table of the registry");
        continue;
      }
      // Copied and then captured by value, so the load callback owns its loader instead of
      // referring into the map.
      auto loader = it->second;
      Main::StartLoad(*group, "res/cfg/" + name,
                      [loader](const std::vector<std::uint8_t>& bytes) { loader(bytes); });
    }
    group->Start();
    co_await group->Wait();
    for (const auto& t : group->mListLoadTask)
      if (!t->success)
        engine::Log::Error("[TestScene.StartUp] " + t->path + " failed: " + t->error);
  }

  // Set once both load groups have finished, even if a table failed, since failures above are only
  // logged. The audio engine and the settings come up after this point.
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
  engine::NotAvailable("ServerMgr.Init");
  engine::NotAvailable("NotificationMgr.Init");
  Settings::Instance().Init();
  co_await RunScene();
  mStage = "done";
}

void TestScene::Tick() {
  TimeUtil::Update();
  LoadMgr::Instance().Update();
}

void TestScene::OnAppQuit() {
  LoadMgr::Instance().Release();
  if (OutputLog* out = OutputLog::Ins()) out->Flush();
}
