#include "features/world/MapMgr.h"

#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/MapTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "features/world/NpcMgr.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "login/OnlineEvent.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"

namespace {

// The world's answers to the hub: the map manager, with no role controller and no spots yet.
class WorldProvider : public hub::IWorld {
 public:
  bool IsReady() override { return MapMgr::Instance().IsReady(); }
  int MapCfgId() override { return MapMgr::Instance().MapCfgId; }
  bool Load(int mapCfgId) override { return MapMgr::Instance().Load(mapCfgId); }
  engine::Routine Wait() override { co_return; }
  bool Loaded() override { return MapMgr::Instance().Loaded(); }
  void Init(engine::SceneObject* roleGo, int mapCfgId) override {
    MapMgr::Instance().Init(roleGo, mapCfgId);
  }
  void Release() override { MapMgr::Instance().Release(); }
  void SetLastMapCfgId(int value) override { MapMgr::Instance().LastMapCfgId = value; }
  bool HasRoleController() override { return false; }
  void MuteSceneAudios(bool mute) override { MapMgr::Instance().MuteSceneAudios(mute); }
  bool IsStationOpen(int mapCfgId) override { return NpcMgr::Instance().IsStationOpen(mapCfgId); }
};

}  // namespace

MapMgr& MapMgr::Instance() {
  static MapMgr ins;
  return ins;
}

void MapMgr::Install() {
  MapMgr& ins = Instance();
  // The world teardown of a switch-account logout and of the reconnect panel: the map goes and
  // the role is held still.
  if (ins.teardownToken_ == 0)
    ins.teardownToken_ = OnlineEvent::OnWorldTeardown.Add([] {
      MapMgr::Instance().Release();
      hub::Role().EnableRoleController(false);
    });
  hub::Hub::Install<hub::IWorld>(std::make_shared<WorldProvider>(), "world");
}

bool MapMgr::IsReady() const {
  return ready_ && MapCfgId == hub::Role().MapCfgId();
}

bool MapMgr::Load(int mapCfgId) {
  if (cfg::MapCfg::Get(mapCfgId) == nullptr) {
    engine::Log::Error("[MapMgr.Load] map is not exist, mapCfgId=" + std::to_string(mapCfgId));
    return false;
  }
  ready_ = false;
  loading_ = mapCfgId;
  loaded_ = true;
  return true;
}

void MapMgr::Init(engine::SceneObject* roleGo, int mapCfgId) {
  if (roleBody_.Get() != nullptr && roleBody_.Get() != roleGo) engine::Destroy(roleBody_.Get());
  roleBody_ = roleGo;
  if (roleGo != nullptr) roleGo->SetPersistent(true);
  MapCfgId = mapCfgId;
  loading_ = 0;
  hub::IRole& role = hub::Role();
  role.EnteredMap(mapCfgId);
  ready_ = true;
  MapEvent::OnEnterMapFinished.Raise(mapCfgId);
  if (mapCfgId != role.MapCfgId()) return;  // the role moved on while this map loaded
  const std::string where = role.GetMapTTSText();
  if (where.empty()) return;
  if (TTSController* tts = ProjectUtils::GetTTSController())
    tts->Synthesis(where, TTSController::Normal);
}

void MapMgr::Release() {
  ready_ = false;
  loaded_ = false;
  loading_ = 0;
  LastMapCfgId = MapCfgId;
  MapCfgId = 0;
  if (engine::SceneObject* body = roleBody_.Get()) engine::Destroy(body);
  roleBody_ = nullptr;
  if (AudioController* ac = AudioController::Instance()) ac->ReleaseAll(false);
}

void MapMgr::MuteSceneAudios(bool mute) {
  if (AudioController* ac = AudioController::Instance()) {
    ac->MuteAudio2DZones(mute);
    ac->MuteAudioContainers(mute);
  }
}

void MapMgr::Reset() {
  MapMgr& ins = Instance();
  if (engine::SceneObject* body = ins.roleBody_.Get()) engine::Destroy(body);
  OnlineEvent::OnWorldTeardown.Remove(ins.teardownToken_);
  ins = MapMgr();
}

namespace {
const engine::Resets::Entry kResetEntry("MapMgr", engine::Resets::kFeatures + 1, &MapMgr::Reset);
}  // namespace
