#include "features/world/MapMgr.h"

#include <algorithm>
#include <limits>

#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "features/world/District.h"
#include "features/world/NpcMgr.h"
#include "features/world/RoleController.h"
#include "features/world/SceneParts.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "hub/SpotEvent.h"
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
  // A spot the server removes stops triggering.
  if (ins.removeSpotToken_ == 0)
    ins.removeSpotToken_ = SpotEvent::OnRemoveSpot.Add(
        [](int spotCfgId) { MapMgr::Instance().UntriggerSpot(spotCfgId); });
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
  // The zones go with the map; the current district stays until one of the next map replaces it.
  mSetTriggeredNpcCfgId.clear();
  mSetTriggeredSpotCfgId.clear();
  mSetTriggeredDistrict.clear();
  currentNpc_ = 0;
  currentSpot_ = 0;
}

RoleController* MapMgr::GetRoleController() const {
  return mRoleController.Get();
}

bool MapMgr::IsPosAvailable(engine::Vector3 pos) const {
  const PassGraph* graph = mPassGraph.Get();
  return graph == nullptr || graph->IsPosAvailable(pos);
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
  SpotEvent::OnRemoveSpot.Remove(ins.removeSpotToken_);
  ins = MapMgr();
}

// --- Triggering by priority --------------------------------------------------------------------

namespace {

// A row's priority, or the largest value for an id without a row (it ranks last).
template <class Row>
std::int64_t PriorityOf(int id) {
  const Row* row = Row::Get(id);
  return row != nullptr ? row->priority : std::numeric_limits<std::int64_t>::max() / 2;
}

}  // namespace

std::int64_t MapMgr::NpcPriorityComparer::Compare(int a, int b) const {
  return PriorityOf<cfg::NpcCfg>(a) - PriorityOf<cfg::NpcCfg>(b);
}
bool MapMgr::NpcPriorityComparer::operator()(int a, int b) const {
  const std::int64_t d = Compare(a, b);
  return d != 0 ? d < 0 : a < b;
}
std::int64_t MapMgr::SpotPriorityComparer::Compare(int a, int b) const {
  return PriorityOf<cfg::SpotCfg>(a) - PriorityOf<cfg::SpotCfg>(b);
}
bool MapMgr::SpotPriorityComparer::operator()(int a, int b) const {
  const std::int64_t d = Compare(a, b);
  return d != 0 ? d < 0 : a < b;
}
std::int64_t MapMgr::DistrictPriorityComparer::Compare(const District* a, const District* b) const {
  return static_cast<std::int64_t>(a->priority) - b->priority;
}
bool MapMgr::DistrictPriorityComparer::operator()(const District* a, const District* b) const {
  return Compare(a, b) < 0;  // a stable sort keeps the entering order among equals
}

void MapMgr::chooseNpc() {
  std::vector<int> list(mSetTriggeredNpcCfgId.begin(), mSetTriggeredNpcCfgId.end());
  std::sort(list.begin(), list.end(), NpcPriorityComparer{});
  currentNpc_ = list.empty() ? 0 : list.front();
}

void MapMgr::chooseSpot() {
  std::vector<int> list(mSetTriggeredSpotCfgId.begin(), mSetTriggeredSpotCfgId.end());
  std::sort(list.begin(), list.end(), SpotPriorityComparer{});
  currentSpot_ = list.empty() ? 0 : list.front();
}

void MapMgr::chooseDistrict() {
  std::vector<District*> list = mSetTriggeredDistrict;
  std::stable_sort(list.begin(), list.end(), DistrictPriorityComparer{});
  currentDistrict_ = list.empty() ? nullptr : list.front();
}

void MapMgr::hintCurrentNpc() {
  if (currentNpc_ < 1) return;
  NpcHintTarget* controller = GetNpcController(currentNpc_);
  if (controller == nullptr) {
    engine::NotAvailable("MapMgr.GetNpcController", "NPC controllers are");
    return;
  }
  playNpcHintAudio();
  controller->PlayHint();
  controller->Greetings();
}

void MapMgr::hintSpot(int spotCfgId) {
  if (SpotHintTarget* spot = GetSpot(spotCfgId))
    spot->PlayHint();
  else
    engine::NotAvailable("MapMgr.GetSpot", "spot objects are");
}

void MapMgr::TriggerNpc(int npcCfgId) {
  if (cfg::NpcCfg::Get(npcCfgId) == nullptr)
    engine::Log::Error("[MapMgr.TriggerNpc] npc is not exist, npcCfgId=" +
                       std::to_string(npcCfgId));
  mSetTriggeredNpcCfgId.insert(npcCfgId);
  chooseNpc();
  hintCurrentNpc();  // also when the current NPC stays the same
}

void MapMgr::UntriggerNpc(int npcCfgId) {
  mSetTriggeredNpcCfgId.erase(npcCfgId);
  chooseNpc();
  hintCurrentNpc();
  // With no NPC left, the current spot regains the role's attention.
  if (currentNpc_ <= 0 && currentSpot_ >= 1) hintSpot(currentSpot_);
}

void MapMgr::TriggerSpot(int spotCfgId) {
  if (cfg::SpotCfg::Get(spotCfgId) == nullptr)
    engine::Log::Error("[MapMgr.TriggerSpot] spot is not exist, spotCfgId=" +
                       std::to_string(spotCfgId));
  const int before = currentSpot_;
  mSetTriggeredSpotCfgId.insert(spotCfgId);
  chooseSpot();
  if (currentSpot_ >= 1 && currentSpot_ != before && currentNpc_ <= 0) hintSpot(currentSpot_);
}

void MapMgr::UntriggerSpot(int spotCfgId) {
  const int before = currentSpot_;
  mSetTriggeredSpotCfgId.erase(spotCfgId);
  chooseSpot();
  if (currentSpot_ >= 1 && currentSpot_ != before && currentNpc_ <= 0) hintSpot(currentSpot_);
}

void MapMgr::TriggerDistrict(District* district) {
  if (district == nullptr) return;
  if (std::find(mSetTriggeredDistrict.begin(), mSetTriggeredDistrict.end(), district) ==
      mSetTriggeredDistrict.end())
    mSetTriggeredDistrict.push_back(district);
  chooseDistrict();
}

void MapMgr::UntriggerDistrict(District* district) {
  auto it = std::find(mSetTriggeredDistrict.begin(), mSetTriggeredDistrict.end(), district);
  if (it == mSetTriggeredDistrict.end()) return;
  mSetTriggeredDistrict.erase(it);
  chooseDistrict();
}

District* MapMgr::CurrentTriggeredDistrict() const {
  return currentDistrict_.Get();
}

void MapMgr::SetNpcController(int npcCfgId, NpcHintTarget* controller) {
  if (controller == nullptr)
    mDicNpcControllers.erase(npcCfgId);
  else
    mDicNpcControllers[npcCfgId] = controller;
}

NpcHintTarget* MapMgr::GetNpcController(int npcCfgId) const {
  auto it = mDicNpcControllers.find(npcCfgId);
  return it == mDicNpcControllers.end() ? nullptr : it->second;
}

void MapMgr::SetSpot(int spotCfgId, SpotHintTarget* spot) {
  if (spot == nullptr)
    mDicSpotCfgId2Spot.erase(spotCfgId);
  else
    mDicSpotCfgId2Spot[spotCfgId] = spot;
}

SpotHintTarget* MapMgr::GetSpot(int spotCfgId) const {
  auto it = mDicSpotCfgId2Spot.find(spotCfgId);
  return it == mDicSpotCfgId2Spot.end() ? nullptr : it->second;
}

void MapMgr::playNpcHintAudio() {
  if (!hub::Role().IsRoleControllable()) return;
  if (const ViewQueue* queue = ViewQueue::Instance())
    if (!queue->IsAudioEnabled() || !queue->IsEmpty()) return;
  if (hub::Navigation().IsNavigating()) return;
  ProjectUtils::PlayAudio(cfg::Consts::AUDIO_CFG_ID_ENTER_NPC, 1, 0, "");
}

namespace {
const engine::Resets::Entry kResetEntry("MapMgr", engine::Resets::kFeatures + 1, &MapMgr::Reset);
}  // namespace
