#include "features/world/MapMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/GroupLoad.h"
#include "app/LoadMgr.h"
#include "app/LoadTask.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/EarTrigger.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Physics.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/world/BuddyController.h"
#include "features/world/District.h"
#include "features/world/NpcController.h"
#include "features/world/NpcMgr.h"
#include "features/world/RoleController.h"
#include "features/world/SceneFile.h"
#include "features/world/SceneParts.h"
#include "features/world/Spot.h"
#include "features/world/SpotMgr.h"
#include "features/world/SpotTaskTips.h"
#include "features/world/WireRenderer.h"
#include "hub/BuddyEvent.h"
#include "hub/IBattle.h"
#include "hub/IBuddies.h"
#include "hub/IHome.h"
#include "hub/INavigation.h"
#include "hub/IPlot.h"
#include "hub/IRole.h"
#include "hub/IStartup.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "hub/SpotEvent.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "shell/ViewQueue.h"

namespace {

// The world's answers to the hub: the map manager.
class WorldProvider : public hub::IWorld {
 public:
  bool IsReady() override { return MapMgr::Instance().IsReady(); }
  int MapCfgId() override { return MapMgr::Instance().MapCfgId; }
  bool Load(int mapCfgId) override { return MapMgr::Instance().Load(mapCfgId); }
  engine::Routine Wait() override { return MapMgr::Instance().Wait(); }
  engine::Color GetColor(float x, float z) override { return MapMgr::Instance().GetColor(x, z); }
  bool Loaded() override { return MapMgr::Instance().Loaded(); }
  void Init(engine::SceneObject* roleGo, int mapCfgId) override {
    MapMgr::Instance().Init(roleGo, mapCfgId);
  }
  void Release() override { MapMgr::Instance().Release(); }
  void SetLastMapCfgId(int value) override { MapMgr::Instance().LastMapCfgId = value; }
  bool HasRoleController() override { return MapMgr::Instance().GetRoleController() != nullptr; }
  void RoleControllerStop() override {
    if (RoleController* c = MapMgr::Instance().GetRoleController()) c->Stop();
  }
  void RoleControllerSetPos(const engine::Vector3& pos) override {
    if (RoleController* c = MapMgr::Instance().GetRoleController()) c->SetPos(pos);
  }
  void RoleControllerMoveTo(const engine::Vector3& pos) override {
    if (RoleController* c = MapMgr::Instance().GetRoleController()) c->MoveTo(pos);
  }
  engine::Vector3 RoleControllerPos() override {
    RoleController* c = MapMgr::Instance().GetRoleController();
    return c != nullptr ? c->GetPos() : engine::Vector3{};
  }
  void RoleControllerCruise(const std::vector<engine::Vector3>& points) override {
    RoleController* c = MapMgr::Instance().GetRoleController();
    if (c == nullptr || points.empty()) return;
    c->StopCruise();
    c->Cruise(points, c->Speed);
  }
  void RoleControllerStopCruise() override {
    if (RoleController* c = MapMgr::Instance().GetRoleController()) c->StopCruise();
  }
  bool GetNpcPos(int npcCfgId, engine::Vector3& pos) override {
    auto* npc = dynamic_cast<NpcController*>(MapMgr::Instance().GetNpcController(npcCfgId));
    if (npc == nullptr) return false;
    pos = npc->GetPos();
    return true;
  }
  int GetStationNpcCfgId(int mapCfgId) override {
    return NpcMgr::Instance().GetStationNpcCfgId(mapCfgId);
  }
  int CurrentTriggeredNpcCfgId() override { return MapMgr::Instance().CurrentTriggeredNpcCfgId(); }
  int MapType(int mapCfgId) override {
    const cfg::MapCfg* row = cfg::MapCfg::Get(mapCfgId);
    return row != nullptr ? row->type : -1;
  }
  void EnableCamera(bool enable) override { MapMgr::Instance().EnableCamera(enable); }
  void PauseSpot(int spotCfgId, bool pause) override {
    if (auto* spot = dynamic_cast<Spot*>(MapMgr::Instance().GetSpot(spotCfgId))) spot->Pause(pause);
  }
  // The speakers of the dialogue trees on the map: the role, the NPCs, the buddy and the spots.
  hub::Speaker* FindSpeaker(int speakerType, int id) override {
    MapMgr& map = MapMgr::Instance();
    switch (speakerType) {
      case cfg::LogicTreeSpeakerType::Self:
        return map.GetRoleController();
      case cfg::LogicTreeSpeakerType::Npc:
        return dynamic_cast<NpcController*>(map.GetNpcController(id));
      case cfg::LogicTreeSpeakerType::Buddy: {
        // The current buddy (an id below 1 names it too).
        BuddyController* buddy = map.GetBuddyController();
        return buddy != nullptr && (id < 1 || buddy->Id == id) ? buddy : nullptr;
      }
      case cfg::LogicTreeSpeakerType::Spot:
        return dynamic_cast<Spot*>(map.GetSpot(id));
      default:
        return nullptr;
    }
  }
  void MuteSceneAudios(bool mute) override { MapMgr::Instance().MuteSceneAudios(mute); }
  bool IsStationOpen(int mapCfgId) override { return NpcMgr::Instance().IsStationOpen(mapCfgId); }
  std::optional<std::vector<NpcService>> NpcServices(int npcCfgId) override {
    const npc::msg::NpcInfo* info = NpcMgr::Instance().GetNpcInfo(npcCfgId);
    if (info == nullptr) return std::nullopt;
    std::vector<NpcService> services;
    for (const npc::msg::NpcServiceInfo& s : info->listService)
      services.push_back({s.type, s.context});
    return services;
  }
  std::vector<int> StationMapCfgIdList() override {
    return NpcMgr::Instance().StationMapCfgIdList();
  }
  void BattleService(int npcCfgId, int rootLogicTreeCfgId, int childLogicTreeCfgId) override {
    NpcMgr::Instance().BattleService(npcCfgId, rootLogicTreeCfgId, childLogicTreeCfgId);
  }
  void GetCanRaidingList() override { NpcMgr::Instance().GetCanRaidingList(); }
  std::vector<int> CanRaidingList() override {
    const auto& list = NpcMgr::Instance().can_raiding_list;
    return std::vector<int>(list.begin(), list.end());
  }
  void Rading(int dreamPlayId) override { NpcMgr::Instance().Rading(dreamPlayId); }
  std::string RaidingReward(bool tts) override {
    return Utils::GetDropInfo(NpcMgr::Instance().drop_info, tts, true, false);
  }
  void NpcMenuClosed(int npcCfgId) override {
    if (auto* npc = dynamic_cast<NpcController*>(MapMgr::Instance().GetNpcController(npcCfgId))) {
      npc->ShutUp();
      npc->DelayInteractTime();
    }
  }
  std::vector<engine::Vector3> FindGridPath(const engine::Vector3& start,
                                            const engine::Vector3& target) override {
    return MapMgr::Instance().FindGridPath(start, target);
  }
  std::vector<int> GetMapToMapPath(int startMapCfgId, int endMapCfgId) override {
    return MapMgr::Instance().GetMapToMapPath(startMapCfgId, endMapCfgId);
  }
  std::vector<int> GetMapToMainMapPath(int mapCfgId, bool forward) override {
    return MapMgr::Instance().GetMapToMainMapPath(mapCfgId, forward);
  }
  std::vector<int> GetTeleportSpots(int mapCfgId) override {
    auto spots = SpotMgr::Instance().GetTeleportSpots(mapCfgId);
    return spots ? std::vector<int>(spots->begin(), spots->end()) : std::vector<int>{};
  }
  void TranMenpaiSpot(int src, int dst) override { SpotMgr::Instance().TranMenpai(src, dst); }
  void AddSpot(int spotCfgId, int id) override { SpotMgr::Instance().AddSpot(spotCfgId, id); }
  void RemoveSpot(int spotCfgId) override { SpotMgr::Instance().RemoveSpot(spotCfgId); }
  void AddGuideSpot(int spotCfgId) override { SpotMgr::Instance().AddGuideSpotCfgId(spotCfgId); }
  void RemoveGuideSpot(int spotCfgId) override {
    SpotMgr::Instance().RemoveGuideSpotCfgId(spotCfgId);
  }
  void QueueSpotTaskTips(int spotCfgId, const std::string& tts) override {
    ViewQueue* queue = ViewQueue::Instance();
    if (queue == nullptr) {
      engine::Log::Error("[MapMgr.QueueSpotTaskTips] there is no pop-up queue");
      return;
    }
    auto context = std::make_shared<SpotTaskTipsViewContext>();
    context->spotCfgId = spotCfgId;
    context->tts = tts;
    queue->Add(std::move(context));
  }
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
  // The NPC manager shows and hides the NPCs as the server adds and removes them.
  if (ins.npcActiveToken_ == 0)
    ins.npcActiveToken_ = NpcEvent::OnSetNpcActive.Add(
        [](int npcCfgId, bool active) { MapMgr::Instance().SetNpcActive(npcCfgId, active); });
  hub::Hub::Install<hub::IWorld>(std::make_shared<WorldProvider>(), "world");
}

namespace {

// The game proper runs (a Main instance), not a test scene.
bool InGame() {
  return hub::Startup().HasMainRoot();
}

// The audio test scene runs: the map plays as its tables and its scene describe it, with no
// server to send the spot and NPC lists.
bool InAudioTest() {
  return !hub::Startup().IsGameProper();
}

// Every spot of the map in the spot table, in file order.
std::vector<int> TableSpotsOf(int mapCfgId) {
  std::vector<int> ids;
  if (const auto* rows = cfg::SpotCfg::GetAllList())
    for (const auto& row : *rows)
      if (row->mapCfgId == mapCfgId) ids.push_back(row->id);
  return ids;
}

}  // namespace

bool MapMgr::IsReady() const {
  if (!loaded_ || !mInited) return false;
  return !InGame() || MapCfgId == hub::Role().MapCfgId();
}

bool MapMgr::Load(int mapCfgId) {
  // A map's name still waiting in the queue names the map the role is leaving (each name queued
  // replaces the one before): said after the move it would name the wrong map, and the next
  // map's own name may not come at all (just after a battle or a plot). The same map entered
  // again keeps it.
  if (mapCfgId != LastMapCfgId)
    if (ViewQueue* queue = ViewQueue::Instance()) queue->RemoveMapNoticeViewContext();
  Release();
  MapCfgId = mapCfgId;
  loaded_ = false;
  mInited = false;
  mGetSpots = false;
  mGetNpcs = false;
  const std::uint64_t generation = ++loadGeneration_;
  mMapCfg = cfg::MapCfg::Get(mapCfgId);
  if (mMapCfg == nullptr) {
    engine::Log::Error("[MapMgr.Load] map is not exist, mapCfgId=" + std::to_string(mapCfgId));
    MapCfgId = 0;
    loading_ = 0;
    return false;
  }
  loading_ = mapCfgId;
  Utils::StartConroutine(load(mapCfgId, generation));
  return true;
}

engine::Routine MapMgr::Wait() {
  // Ends when the map has loaded, or when its load failed or was replaced by another.
  const std::uint64_t generation = loadGeneration_;
  while (loading_ != 0 && !loaded_ && generation == loadGeneration_) co_await engine::EndOfFrame();
}

engine::Routine MapMgr::load(int mapCfgId, std::uint64_t generation) {
  auto fail = [this, generation](const std::string& why) {
    if (generation != loadGeneration_) return;
    engine::Log::Error("[MapMgr.load] " + why + ", mapCfgId=" + std::to_string(MapCfgId));
    loading_ = 0;
  };
  const cfg::MapCfg* map = cfg::MapCfg::Get(mapCfgId);
  if (map == nullptr) {
    fail("map is not exist");
    co_return;
  }
  if (!cfg::Consts::EMPTY_SCENE_NAME.empty()) {
    auto scene = LoadTask::Make(cfg::Consts::EMPTY_SCENE_NAME, LoadTask::ResType::Scene);
    LoadMgr::Instance().Load(scene);
    co_await scene->Wait();
    if (generation != loadGeneration_) co_return;
    if (!scene->success) {
      fail("the empty scene \"" + cfg::Consts::EMPTY_SCENE_NAME + "\" is not loaded");
      co_return;
    }
  }

  // The object template is a scene file; the terrain picture lies beside it. A map that names
  // neither is an empty map.
  std::shared_ptr<LoadTask> tmpl;
  std::shared_ptr<LoadTask> texture;
  auto group = LoadMgr::Instance().CreateGroupLoad();
  if (!map->resource.empty()) {
    tmpl = LoadTask::Make(map->resource, LoadTask::ResType::Text);
    group->Add(tmpl);
  }
  if (!map->texture.empty()) {
    texture = LoadTask::Make(map->texture, LoadTask::ResType::Texture);
    group->Add(texture);
  }
  group->Start();
  co_await group->Wait();
  if (generation != loadGeneration_) co_return;

  if (tmpl != nullptr) {
    const std::string* text = std::any_cast<std::string>(&tmpl->data);
    if (!tmpl->success || text == nullptr) {
      fail("map template " + map->resource + " is not loaded");
      co_return;
    }
    if (!buildTemplate(*text, map->resource)) {
      fail("map template " + map->resource + " is broken");
      co_return;
    }
  }
  if (texture != nullptr) {
    const auto* asset = std::any_cast<std::shared_ptr<TextureAsset>>(&texture->data);
    Image image;
    std::string error;
    if (!texture->success || asset == nullptr || *asset == nullptr) {
      fail("map texture " + map->texture + " is not loaded");
      co_return;
    }
    if (!DecodePpm((*asset)->bytes, image, &error)) {
      fail("map texture " + map->texture + " is broken: " + error);
      co_return;
    }
    mTexture2D = std::move(image);
  }
  loading_ = 0;
  loaded_ = true;
  MapEvent::OnMapLoaded.Raise();
}

bool MapMgr::buildTemplate(const std::string& text, const std::string& source) {
  return SceneFile::Build(text, source);
}

bool MapMgr::DecodePpm(const std::vector<std::uint8_t>& bytes, Image& out, std::string* error) {
  auto failWith = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  std::size_t pos = 0;
  // The header: "P6", width, height, the largest value, separated by white space (comments
  // start with '#'), then one white-space byte before the pixels.
  auto token = [&bytes, &pos]() -> std::string {
    while (pos < bytes.size()) {
      if (bytes[pos] == '#') {
        while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
      } else if (std::isspace(bytes[pos])) {
        ++pos;
      } else {
        break;
      }
    }
    std::string t;
    while (pos < bytes.size() && !std::isspace(bytes[pos]) && t.size() < 12)
      t.push_back(static_cast<char>(bytes[pos++]));
    return t;
  };
  if (token() != "P6") return failWith("not a binary PPM");
  auto number = [&token]() -> long {
    const std::string t = token();
    if (t.empty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), ::isdigit)) return -1;
    return std::stol(t);
  };
  const long w = number();
  const long h = number();
  const long maxValue = number();
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return failWith("bad picture size");
  if (maxValue != 255) return failWith("not 8 bits a channel");
  ++pos;  // the white space after the header
  const std::size_t need = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3;
  if (pos > bytes.size() || bytes.size() - pos < need) return failWith("too few pixel bytes");
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.pixels.assign(need / 3, engine::Color());
  // The file's first row is the top of the picture; the image's row 0 is its bottom.
  for (long row = 0; row < h; ++row) {
    const std::uint8_t* src = bytes.data() + pos + static_cast<std::size_t>(h - 1 - row) * w * 3;
    for (long col = 0; col < w; ++col) {
      out.pixels[static_cast<std::size_t>(row * w + col)] = engine::Color(
          src[col * 3] / 255.0f, src[col * 3 + 1] / 255.0f, src[col * 3 + 2] / 255.0f, 1.0f);
    }
  }
  return true;
}

engine::Color MapMgr::GetColor(float x, float z) const {
  if (!loaded_ || mMapCfg == nullptr || mTexture2D.pixels.empty()) return engine::Color::Black();
  auto pixel = cfg::MapCfg::PixelAt(*mMapCfg, x, z, mTexture2D.width, mTexture2D.height);
  if (!pixel) return engine::Color::Black();
  // A point on or beyond the map's edge reads the edge pixel.
  const int col = std::clamp(pixel->column, 0, mTexture2D.width - 1);
  const int row = std::clamp(pixel->row, 0, mTexture2D.height - 1);
  return mTexture2D.pixels[static_cast<std::size_t>(row) * mTexture2D.width + col];
}

void MapMgr::Init(engine::SceneObject* roleGo, int mapCfgId) {
  leaveEvents();
  addSpotToken_ = SpotEvent::OnAddSpot.Add([](int id) { MapMgr::Instance().OnAddSpot(id); });
  removeSpotMapToken_ =
      SpotEvent::OnRemoveSpot.Add([](int id) { MapMgr::Instance().OnRemoveSpot(id); });
  buddyChangedToken_ =
      BuddyEvent::OnBuddyChanged.Add([](int, int) { MapMgr::Instance().initBuddy(); });

  if (roleBody_.Get() != nullptr && roleBody_.Get() != roleGo) engine::Destroy(roleBody_.Get());
  roleBody_ = roleGo;
  MapCfgId = mapCfgId;
  if (roleGo != nullptr) {
    roleGo->SetPersistent(true);
    roleGo->GetOrAddComponent<EarTrigger>();
    auto& body = roleGo->GetOrAddComponent<engine::CapsuleCollider>();
    body.center = engine::Vector3{0, 0, 0};
    body.radius = 0.5f;
    body.height = 2;
    body.isTrigger = false;
    // A body that slides along obstacles on the ground plane.
    auto& rigid = roleGo->GetOrAddComponent<engine::RigidBody>();
    rigid.mass = 70;
    rigid.drag = 0;
    rigid.angularDrag = 0.05f;
    rigid.freezeRotation = true;
    rigid.freezePositionY = true;
    auto& controller = roleGo->GetOrAddComponent<RoleController>();
    mRoleController = &controller;
    hub::IRole& role = hub::Role();
    const cfg::RoleCfg* look = cfg::RoleCfg::Get(InGame() ? role.RoleCfgId() : 1);
    controller.Init(look != nullptr ? look->height * 0.01f : 0);
    // The audio test scene has no role of the server's: it starts at the map's born point.
    const cfg::MapCfg* row = cfg::MapCfg::Get(mapCfgId);
    controller.SetPos(InAudioTest() && row != nullptr
                          ? engine::Vector3{row->bornX, 0, row->bornZ}
                          : engine::Vector3{role.PosX(), 0, role.PosZ()});

    engine::SceneObject* camera = engine::SceneObject::Create("Camera", roleGo);
    camera->SetLocalPosition(engine::Vector3{0, 30, 0});
    camera->SetLocalEulerAngles(engine::Vector3{90, 0, 0});
    camera->AddComponent<WireRenderer>();
    mCamera = camera;
    EnableCamera(hub::Startup().MistAlpha() < 1);
  }

  mNavigator = engine::Engine::FindComponent<Navigator>(true);
  mPassGraph = engine::Engine::FindComponent<PassGraph>(true);
  if (Navigator* navigator = mNavigator.Get()) navigator->Init();
  if (PassGraph* passGraph = mPassGraph.Get()) passGraph->Init();
  if (engine::SceneObject* terrain = engine::Engine::Find("simpleTerrain"))
    terrain->SetActive(false);
  mDicPatrols.clear();
  for (Patrol* patrol : engine::Engine::FindComponents<Patrol>(true)) {
    patrol->Init();
    mDicPatrols[patrol->ID] = patrol;
  }
  initBuddy();
  if (AudioController* ac = AudioController::Instance()) ac->InitScene();

  hub::IRole& role = hub::Role();
  role.EnteredMap(mapCfgId);
  // A room of the home sets up its scene from the room the home holds.
  if (hub::IHome& home = hub::Home(); home.IsRoomMap(mapCfgId))
    home.InitRoomScene(home.GetRoomCfgIdByMapCfgId(mapCfgId));
  SpotEvent::OnGetSpots.Set([] { MapMgr::Instance().OnGetSpots(); });
  NpcEvent::OnGetNpcInfos.Set([] { MapMgr::Instance().OnGetNpcInfos(); });

  if (!InGame()) {
    // A test scene: the map is whole without the server's lists. The audio test scene plays
    // every spot of the map and every NPC of the scene, none hidden.
    if (InAudioTest()) {
      createSpots(TableSpotsOf(mapCfgId));
      createNpcs();
      mGetSpots = true;
      mGetNpcs = true;
    }
    mInited = true;
    MapEvent::OnEnterMapFinished.Raise(mapCfgId);
    return;
  }
  Utils::StartConroutine(awaitLists(loadGeneration_));
  if (hub::Navigation().IsNavigating()) return;
  // A map reached through a teleport is named once the teleport gives the role back: the
  // teleport holds the role while the map loads, and a player who is not told where the
  // teleport went is lost. The same holds for a map that loads while the panels that sent the
  // role there are closing (a leave confirmed in a panel closes them all, and they give the role
  // back only once "关闭所有界面" has been said): it is named once they are closed.
  if (heldForNotice()) {
    nameDue_ = true;
    Utils::StartConroutine(noticeWhenFree(loadGeneration_));
  } else {
    noticeMapName();
  }
}

bool MapMgr::heldForNotice() {
  // The panels that sent the role here close at once, but the role may still be held a moment
  // (the panel's hold given back as it hides, the entry finishing): the name waits for it.
  return hub::Role().IsTeleporting() || ProjectUtils::IsClosingAllPanel() ||
         !hub::Role().IsRoleControllable();
}

engine::Routine MapMgr::noticeWhenFree(std::uint64_t generation) {
  const bool back = co_await engine::UntilOr(
      [generation, this] { return generation != loadGeneration_ || !heldForNotice(); },
      kHeldNoticeSeconds);
  if (generation != loadGeneration_) co_return;
  // Queued now, the name holds the hints back as a pop-up until it has been said.
  nameDue_ = false;
  if (back) noticeMapName();
}

engine::Routine MapMgr::awaitLists(std::uint64_t generation) {
  // No dead end: a server that never sends a list must not keep the map unready for ever.
  const bool arrived = co_await engine::UntilOr(
      [this, generation] { return mInited || generation != loadGeneration_; },
      kListsTimeoutSeconds);
  if (arrived || generation != loadGeneration_ || mInited) co_return;
  engine::Log::Error("[MapMgr.Init] the server's spot and NPC lists did not arrive within " +
                     std::to_string(static_cast<int>(kListsTimeoutSeconds)) +
                     " s; the map goes on without them, mapCfgId=" + std::to_string(MapCfgId));
  mGetSpots = true;
  mGetNpcs = true;
  completeIfBoth();
}

void MapMgr::completeIfBoth() {
  if (!mGetSpots || !mGetNpcs || mInited) return;
  mInited = true;
  MapEvent::OnEnterMapFinished.Raise(MapCfgId);
}

void MapMgr::OnGetSpots() {
  const std::set<int> ids = SpotMgr::Instance().GetSpotCfgIds();
  createSpots({ids.begin(), ids.end()});
  mGetSpots = true;
  completeIfBoth();
}

void MapMgr::OnGetNpcInfos() {
  createNpcs();
  mGetNpcs = true;
  completeIfBoth();
}

void MapMgr::destroySpots() {
  for (auto& [id, handle] : mDicSpotObjects) {
    if (engine::SceneObject* go = handle.Get()) {
      if (Spot* spot = go->GetComponent<Spot>()) spot->Release();
      // Inactive at once: it stops sounding and triggering before it goes.
      go->SetActive(false);
      engine::Destroy(go);
    }
  }
  mDicSpotObjects.clear();
}

void MapMgr::createSpots(const std::vector<int>& spotCfgIds) {
  if (!loaded_) return;
  // A second list replaces the first: the earlier spot objects go.
  destroySpots();
  if (engine::SceneObject* old = mSpotRoot.Get()) engine::Destroy(old);
  engine::SceneObject* root = engine::SceneObject::Create("spots");
  mSpotRoot = root;
  for (int spotCfgId : spotCfgIds) createSpot(spotCfgId, root);
}

void MapMgr::createSpot(int spotCfgId, engine::SceneObject* root) {
  if (cfg::SpotCfg::Get(spotCfgId) == nullptr || root == nullptr) return;
  if (auto it = mDicSpotObjects.find(spotCfgId); it != mDicSpotObjects.end())
    if (engine::SceneObject* old = it->second.Get()) {
      if (Spot* spot = old->GetComponent<Spot>()) spot->Release();
      old->SetActive(false);
      engine::Destroy(old);
    }
  engine::SceneObject* go = engine::SceneObject::Create("spot_" + std::to_string(spotCfgId), root);
  mDicSpotObjects[spotCfgId] = go;
  Spot& spot = go->AddComponent<Spot>();
  spot.Init(spotCfgId);
  SetSpot(spotCfgId, &spot);
}

engine::SceneObject* MapMgr::GetSpotObject(int spotCfgId) const {
  auto it = mDicSpotObjects.find(spotCfgId);
  return it == mDicSpotObjects.end() ? nullptr : it->second.Get();
}

void MapMgr::OnAddSpot(int spotCfgId) {
  const cfg::SpotCfg* row = cfg::SpotCfg::Get(spotCfgId);
  if (row == nullptr || row->mapCfgId != MapCfgId) return;
  createSpot(spotCfgId, mSpotRoot.Get());
}

void MapMgr::OnRemoveSpot(int spotCfgId) {
  auto it = mDicSpotObjects.find(spotCfgId);
  if (it == mDicSpotObjects.end()) return;
  engine::SceneObject* go = it->second.Get();
  mDicSpotObjects.erase(it);
  mDicSpotCfgId2Spot.erase(spotCfgId);
  if (go != nullptr)
    if (Spot* spot = go->GetComponent<Spot>()) spot->Release();
  UntriggerSpot(spotCfgId);
  if (go != nullptr) {
    go->SetActive(false);
    engine::Destroy(go);
  }
}

void MapMgr::createNpcs() {
  if (!loaded_) return;
  const std::vector<int> list = NpcMgr::Instance().GetNpcCfgIdList();
  const std::set<int> named(list.begin(), list.end());
  mDicNpcObjects.clear();
  for (NpcContainer* container : engine::Engine::FindComponents<NpcContainer>(true)) {
    const int id = container->attachedNpcCfgId;
    const cfg::NpcCfg* row = cfg::NpcCfg::Get(id);
    if (row == nullptr) {
      engine::Log::Error("[MapMgr.createNpcs] npc is not exist in form, npcCfgId=" +
                         std::to_string(id) + ", mapCfgId=" + std::to_string(MapCfgId));
      continue;
    }
    engine::SceneObject& go = container->Owner();
    mDicNpcObjects[id] = &go;
    // A second list for the same map keeps the controller made for the first.
    NpcController* controller = go.GetComponent<NpcController>();
    if (controller == nullptr) {
      controller = &go.AddComponent<NpcController>();
      controller->Init(id, container->hasCollider);
    }
    SetNpcController(id, controller);
    if (InGame() && named.count(id) == 0) go.SetActive(false);
    if (row->patrolId >= 1 && GetPatrol(row->patrolId) == nullptr)
      engine::Log::Error("[MapMgr.createNpcs] do not have patrol with id:" +
                         std::to_string(row->patrolId) + ", spotCfgId:" + std::to_string(id));
  }
}

engine::SceneObject* MapMgr::GetNpcObject(int npcCfgId) const {
  auto it = mDicNpcObjects.find(npcCfgId);
  return it == mDicNpcObjects.end() ? nullptr : it->second.Get();
}

void MapMgr::SetNpcActive(int npcCfgId, bool active) {
  if (!active && currentNpc_ == npcCfgId) UntriggerNpc(npcCfgId);
  if (!active)
    if (auto* controller = dynamic_cast<NpcController*>(GetNpcController(npcCfgId)))
      controller->ShutUp();
  if (engine::SceneObject* go = GetNpcObject(npcCfgId)) go->SetActive(active);
}

Navigator* MapMgr::GetNavigator() const {
  return mNavigator.Get();
}

Patrol* MapMgr::GetPatrol(int patrolId) const {
  auto it = mDicPatrols.find(patrolId);
  return it == mDicPatrols.end() ? nullptr : it->second.Get();
}

std::string MapMgr::MapNoticeText(const cfg::MapCfg& map, bool announcedLast,
                                  const std::string& spokenName, int level, std::int64_t needExp,
                                  std::int64_t dropExp) {
  if (announcedLast) return spokenName;
  std::string text;
  try {
    text = Utils::GetTTSText(TTS_ENTER_MAP, {spokenName});
    // Without the entering text the name is still said.
    if (text.empty()) text = spokenName;
    if (map.expDropMainCfgId > 0) {
      if (dropExp <= 0) {
        engine::Log::Error("[MapMgr.noticeMapName] the drop gives no experience, dropMainCfgId=" +
                           std::to_string(map.expDropMainCfgId));
        return text;
      }
      const std::int64_t need = std::max<std::int64_t>(needExp, 0);
      const std::int64_t battles = need / dropExp + (need % dropExp != 0 ? 1 : 0);
      text += Utils::GetTTSText(
          TTS_NEED_BATTLE,
          {Utils::GetNumberTTSText(map.recommendLevel), Utils::GetNumberTTSText(need),
           Utils::GetNumberTTSText(level + 1), Utils::GetNumberTTSText(battles)});
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[MapMgr.noticeMapName] ") + e.what());
  }
  return text;
}

void MapMgr::noticeMapName() {
  hub::IRole& role = hub::Role();
  if (role.IsShowingLoginNotice()) return;
  if (hub::Plot().JustAfterPlot()) {
    hub::Plot().SetJustAfterPlot(false);
    return;
  }
  if (hub::Battle().JustAfterBattle()) {
    hub::Battle().SetJustAfterBattle(false);
    constexpr int kMineBattle = 6;
    if (hub::Battle().LastBattleType() != kMineBattle) return;
  }
  if (!role.IsRoleControllable()) return;
  const cfg::MapCfg* map = cfg::MapCfg::Get(MapCfgId);
  if (map == nullptr) {
    engine::Log::Error("[MapMgr.noticeMapName] mapCfg is null, mapCfgId = " +
                       std::to_string(MapCfgId));
    return;
  }
  if (engine::text::Trim(map->name).empty()) return;
  const bool last = MapCfgId == LastMapCfgId;
  // This map's name waits in the queue already (asked for twice on one entry): it stays whole.
  if (last) {
    if (const ViewQueue* waiting = ViewQueue::Instance())
      for (const ViewContextPtr& c : waiting->Contexts())
        if (c->IsMapNotice() && !(waiting->IsShowing() && waiting->CurViewContext() == c.get()))
          return;
  }
  std::int64_t needExp = 0;
  std::int64_t dropExp = 0;
  const int level = role.Level();
  if (!last && map->expDropMainCfgId > 0) {
    if (const cfg::RoleUpgradeCfg* up = cfg::RoleUpgradeCfg::Get(level))
      needExp = static_cast<std::int64_t>(up->needExp) - role.Exp();
    if (auto drop = Utils::GetDropInfo(map->expDropMainCfgId, level)) dropExp = drop->exp;
  }
  const std::string text = MapNoticeText(*map, last, role.GetMapTTSText(), level, needExp, dropExp);
  LastMapCfgId = MapCfgId;
  if (text.empty()) return;
  ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::NotAvailable("MapMgr.noticeMapName", "the pop-up queue is");
    return;
  }
  queue->RemoveMapNoticeViewContext();
  // The shown name of a map notice: spoken through the queue, ended with its speech.
  auto notice = std::make_shared<NoticeViewContext>(text, NoticeViewContext::SubType::MapNotice);
  notice->enableAudio = true;
  queue->AddFront(std::move(notice));
  queue->BringFront(ViewContext::Type::LevelUp);
}

void MapMgr::leaveEvents() {
  SpotEvent::OnAddSpot.Remove(addSpotToken_);
  SpotEvent::OnRemoveSpot.Remove(removeSpotMapToken_);
  BuddyEvent::OnBuddyChanged.Remove(buddyChangedToken_);
  addSpotToken_ = 0;
  removeSpotMapToken_ = 0;
  buddyChangedToken_ = 0;
}

BuddyController* MapMgr::GetBuddyController() const {
  return mBuddyController.Get();
}

void MapMgr::initBuddy() {
  const int buddyCfgId = hub::Buddies().CurrentBuddyCfgId();
  if (buddyCfgId <= 0) return;  // an existing buddy object stays
  if (BuddyController* buddy = mBuddyController.Get()) {
    buddy->Init(buddyCfgId);
    return;
  }
  // The model on its way takes whichever buddy is current when it arrives.
  if (buddyLoading_) return;
  buddyLoading_ = true;
  Utils::StartConroutine(loadBuddy(loadGeneration_));
}

engine::Routine MapMgr::loadBuddy(std::uint64_t generation) {
  auto task = LoadTask::Make(cfg::Consts::MODEL_PATH_BUDDY, LoadTask::ResType::AssetBundle);
  LoadMgr::Instance().Load(task);
  co_await task->Wait();
  if (generation != loadGeneration_) co_return;  // the map went meanwhile (Release reset the mark)
  buddyLoading_ = false;
  std::any data = task->success ? task->GetData() : std::any();
  auto* model = std::any_cast<engine::SceneObject*>(&data);
  if (model == nullptr || *model == nullptr) {
    engine::Log::Error("[MapMgr.initBuddy] buddy model " + cfg::Consts::MODEL_PATH_BUDDY +
                       " is not loaded");
    co_return;
  }
  BuddyController& buddy = (*model)->GetOrAddComponent<BuddyController>();
  mBuddyController = &buddy;
  const int buddyCfgId = hub::Buddies().CurrentBuddyCfgId();
  if (buddyCfgId > 0) buddy.Init(buddyCfgId);
}

void MapMgr::Release() {
  ProjectUtils::SetAudioListenerParentGo(nullptr);
  // A plot plays in the scene that goes now.
  hub::Plot().Stop();
  leaveEvents();
  SpotEvent::OnGetSpots.Clear();
  NpcEvent::OnGetNpcInfos.Clear();
  destroySpots();
  if (engine::SceneObject* root = mSpotRoot.Get()) engine::Destroy(root);
  mSpotRoot = nullptr;
  ++loadGeneration_;  // a load still running is given up; its waiters end
  nameDue_ = false;
  loaded_ = false;
  mInited = false;
  mGetSpots = false;
  mGetNpcs = false;
  loading_ = 0;
  mCamera = nullptr;
  currentNpc_ = 0;
  currentSpot_ = 0;
  MapCfgId = 0;
  mMapCfg = nullptr;
  mTexture2D = Image();
  if (engine::SceneObject* body = roleBody_.Get()) engine::Destroy(body);
  roleBody_ = nullptr;
  mRoleController = nullptr;
  if (BuddyController* buddy = mBuddyController.Get()) engine::Destroy(&buddy->Owner());
  mBuddyController = nullptr;
  buddyLoading_ = false;
  mNavigator = nullptr;
  mPassGraph = nullptr;
  // The zones go with the map; the current district stays until one of the next map replaces it.
  mSetTriggeredNpcCfgId.clear();
  mSetTriggeredSpotCfgId.clear();
  mSetTriggeredDistrict.clear();
  mDicPatrols.clear();
  mDicNpcObjects.clear();
  mDicNpcControllers.clear();
  mDicSpotCfgId2Spot.clear();
  if (AudioController* ac = AudioController::Instance()) ac->ReleaseAll(false);
}

RoleController* MapMgr::GetRoleController() const {
  return mRoleController.Get();
}

bool MapMgr::IsPosAvailable(engine::Vector3 pos) const {
  const PassGraph* graph = mPassGraph.Get();
  return graph == nullptr || graph->IsPosAvailable(pos);
}

void MapMgr::EnableCamera(bool enable) {
  if (engine::SceneObject* camera = mCamera.Get()) camera->SetActive(enable);
}

void MapMgr::PauseSpots(bool pause) {
  if (!loaded_ || !mInited) return;
  for (auto& [spotCfgId, spot] : mDicSpotCfgId2Spot) {
    (void)spotCfgId;
    if (auto* s = dynamic_cast<Spot*>(spot)) s->Pause(pause);
  }
}

void MapMgr::MuteSceneAudios(bool mute) {
  PauseSpots(mute);
  if (AudioController* ac = AudioController::Instance()) {
    ac->MuteAudio2DZones(mute);
    ac->MuteAudioContainers(mute);
  }
}

std::vector<int> MapMgr::GetNavigationMapCfgIdList() {
  std::vector<int> out;
  if (const auto* rows = cfg::MapCfg::GetAllList())
    for (const auto& row : *rows)
      if (row->ifMainMap) out.push_back(row->id);
  return out;
}

bool MapMgr::IsNormalMap(int type) {
  return type == 0;
}
bool MapMgr::IsInvalidMap(int type) {
  return type == 1 || type == 2;
}
bool MapMgr::IsInsMap(int type) {
  return type != 0 && type != 1 && type != 2;
}
bool MapMgr::HasInsMainPanelMap(int type) {
  switch (type) {
    case 3:
    case 4:
    case 8:
    case 9:
    case 10:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
      return true;
    default:
      return false;
  }
}

void MapMgr::Reset() {
  MapMgr& ins = Instance();
  if (engine::SceneObject* body = ins.roleBody_.Get()) engine::Destroy(body);
  OnlineEvent::OnWorldTeardown.Remove(ins.teardownToken_);
  SpotEvent::OnRemoveSpot.Remove(ins.removeSpotToken_);
  NpcEvent::OnSetNpcActive.Remove(ins.npcActiveToken_);
  if (BuddyController* buddy = ins.mBuddyController.Get()) engine::Destroy(&buddy->Owner());
  ins.leaveEvents();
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

bool MapMgr::HintTurn() const {
  if (!hub::Role().IsRoleControllable() || hub::Navigation().IsNavigating()) return false;
  // Named first; and nothing of the map once the role is on its way off it: a request awaits
  // its answer (which may move the role), or the server has moved the role already.
  if (nameDue_ || !IsReady() || OnlineMgr::Ins().IsWaiting()) return false;
  // A pop-up that takes the screen has the player's keys; a question takes it too.
  if (shell::PopUpTakesKeys() || engine::Gestures::Instance().Captured()) return false;
  // The hint of a spot or NPC the player walks to answers his walk, his latest key: it cuts
  // whatever is said (an earlier key's answer, a notice, the welcome) but the district's name
  // that walk reached. Without a walk it is an unasked line and waits its turn.
  const TTSController* tts = TTSController::Instance();
  if (tts != nullptr && tts->Speaks(nameLine_.lock())) return false;
  if (PlayerWalking()) return shell::MayBegin(shell::LineKind::Answer);
  return !shell::AlertsFirst() && shell::MayBegin(shell::LineKind::Unasked);
}

bool MapMgr::PlayerWalking() const {
  const RoleController* controller = GetRoleController();
  return controller != nullptr && controller->WalkedWithin(kWalkHintSeconds);
}

void MapMgr::SaidName(const TTSInfoPtr& line) {
  nameLine_ = line;
}

bool MapMgr::SayingName() const {
  const TTSController* tts = TTSController::Instance();
  return tts != nullptr && tts->Speaks(nameLine_.lock());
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
