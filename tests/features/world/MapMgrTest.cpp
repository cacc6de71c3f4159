#include <algorithm>
#include <cmath>
#include <optional>

#include "app/Utils.h"
#include "engine/Zip.h"
#include "features/role/RoleTestEnv.h"
#include "features/world/MapMgr.h"
#include "features/world/NpcMgr.h"
#include "hub/IPlot.h"
#include "hub/IStartup.h"
#include "hub/IWorld.h"
#include "hub/SpotEvent.h"
#include "support/FakeProvider.h"

namespace roletest {
namespace map_mgr_test {

namespace {

// The game proper runs: the map waits for the server's lists and announces its name.
struct GameStartup : hub::IStartup {
  bool HasMainRoot() override { return true; }
};

// The battle that just ended, of a given type.
struct EndedBattle : RecordingBattle {
  bool just = true;
  int type = 0;
  bool JustAfterBattle() override { return just; }
  void SetJustAfterBattle(bool v) override { just = v; }
  int LastBattleType() override { return type; }
};

class MapMgrTest : public RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    game.emplace();
    MapMgr::Install();
    engine::ZipWriter zip;
    zip.AddText("role.json", "{}");
    std::filesystem::create_directories(dir / "package/res/model");
    ASSERT_TRUE(zip.WriteTo(dir / "package/res/model/role.ab"));
    cfg::Consts::MODEL_PATH_ROLE = "res/model/role.ab|role";
    MapEvent::OnEnterMapFinished.Add([](int id) { Call("entered " + std::to_string(id)); });
  }

  void Enter(int mapCfgId) {
    Utils::StartConroutine(ProjectUtils::EnterMap(mapCfgId));
    PumpUntil([] { return !ProjectUtils::IsChangingMap(); });
    Frame();
  }
  // The server's two lists after the map was entered.
  void Lists() {
    SpotEvent::OnGetSpots.Raise();
    NpcEvent::OnGetNpcInfos.Raise();
  }
  // Enters the map as the game does and lets its name be said.
  void EnterAndHear(int mapCfgId) {
    Queue();
    Role().IsRoleControllable = true;
    Enter(mapCfgId);
    Lists();
    PumpUntil([this] { return !Speech().empty(); });
  }
  // Adds a map row (keeping the fixture's) whose template and terrain are package files.
  void AddSceneMap(int id, const std::string& resource, const std::string& texture) {
    std::vector<cfg::MapCfg> rows;
    for (const auto& row : *cfg::MapCfg::GetAllList()) rows.push_back(*row);
    cfg::MapCfg m = Map(id, "scene");
    m.leftX = -10, m.rightX = 10, m.bottomZ = -20, m.topZ = 20;
    m.resource = resource;
    m.texture = texture;
    rows.push_back(m);
    cfg::MapCfg::Load(tools::TableWriter::Write(rows));
  }
  void WritePackage(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories((dir / "package" / path).parent_path());
    ASSERT_TRUE(engine::FileSystem::WriteText(dir / "package" / path, bytes));
  }
  // A 2 x 2 picture: top row red, green; bottom row blue, white.
  static std::string Picture() {
    return std::string("P6\n2 2\n255\n") + std::string("\xff\x00\x00\x00\xff\x00", 6) +
           std::string("\x00\x00\xff\xff\xff\xff", 6);
  }

  std::optional<testsupport::FakeProvider<hub::IStartup, GameStartup>> game;
};

TEST_F(MapMgrTest, EnteringAMapMakesItCurrentAndSaysWhereThePlayerStands) {
  RoleMgr& r = Role();
  LoginToOnline();
  Record::calls.clear();
  r.IsShowingLoginNotice = false;  // the login's notice is done: the name is announced
  r.MapCfgId = 12;
  EnterAndHear(12);
  MapMgr& map = MapMgr::Instance();
  EXPECT_EQ(map.MapCfgId, 12);
  EXPECT_TRUE(map.IsReady());
  EXPECT_TRUE(hub::World().IsReady()) << "the world row answers";
  EXPECT_NE(map.RoleBody(), nullptr);
  EXPECT_TRUE(Called("entered 12"));
  EXPECT_EQ(Speech(), std::vector<std::string>{"regionstreet"});
  auto reported = ExpectWhilePumping<role::msg::CEnteredMap>();
  ASSERT_TRUE(reported);
  EXPECT_EQ(reported->mapCfgId, 12);

  // The role's own map decides readiness: a server move elsewhere makes this map not ready.
  r.MapCfgId = 2;
  EXPECT_FALSE(map.IsReady());
  map.Release();
  r.MapCfgId = 12;
  EXPECT_FALSE(map.IsReady());
  EXPECT_EQ(map.RoleBody(), nullptr);
  EXPECT_EQ(map.LastMapCfgId, 12);
}

// A plot plays in the scene of the map: releasing the map stops it, without reporting its end.
TEST_F(MapMgrTest, ReleasingTheMapStopsThePlot) {
  struct Plot : hub::IPlot {
    int stops = 0, skips = 0;
    void Stop() override { ++stops; }
    void SkipPlot() override { ++skips; }
  };
  testsupport::FakeProvider<hub::IPlot, Plot> plot;
  MapMgr::Instance().Release();
  EXPECT_EQ(plot->stops, 1);
  EXPECT_EQ(plot->skips, 0);
}

TEST_F(MapMgrTest, AMapWithoutARowIsRefusedAndBlocksNoLaterEntry) {
  RoleMgr& r = Role();
  r.MapCfgId = 77;
  Enter(77);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[MapMgr.Load] map is not exist, mapCfgId=77"));
  EXPECT_FALSE(MapMgr::Instance().IsReady());
  EXPECT_FALSE(ProjectUtils::IsChangingMap());
  EXPECT_TRUE(Speech().empty());
  // A waiting caller ends at once.
  EXPECT_FALSE(MapMgr::Instance().Load(77));
  EXPECT_TRUE(Utils::StartConroutine(MapMgr::Instance().Wait()).Done());
  r.MapCfgId = 1;
  EnterAndHear(1);
  EXPECT_EQ(Speech(), std::vector<std::string>{"town"});
}

TEST_F(MapMgrTest, TheWorldTeardownReleasesTheMapAndHoldsTheRole) {
  RoleMgr& r = Role();
  r.MapCfgId = 1;
  Enter(1);
  Lists();
  r.IsRoleControllable = true;
  ASSERT_TRUE(MapMgr::Instance().IsReady());
  OnlineEvent::OnWorldTeardown.Raise();
  EXPECT_FALSE(MapMgr::Instance().IsReady());
  EXPECT_EQ(MapMgr::Instance().RoleBody(), nullptr);
  EXPECT_FALSE(r.IsRoleControllable);
}

// The world reaches the role only through the hub: with the role's defaults the map still
// loads and the teardown still releases it; the role's part is logged as not available.
TEST_F(MapMgrTest, WithoutTheRolesProviderTheMapStandsAloneAndSaysNothing) {
  hub::Hub::Install<hub::IRole>(nullptr, "role");
  MapMgr& map = MapMgr::Instance();
  ASSERT_TRUE(map.Load(1));
  PumpUntil([&] { return map.Loaded(); });
  map.Init(nullptr, 1);
  Lists();
  EXPECT_EQ(map.MapCfgId, 1);
  EXPECT_TRUE(Called("entered 1"));
  EXPECT_TRUE(log->Contains("[RoleMgr.EnteredMap] not available"));
  EXPECT_FALSE(map.IsReady());  // the role's default map is none
  EXPECT_TRUE(Speech().empty());
  OnlineEvent::OnWorldTeardown.Raise();
  EXPECT_FALSE(map.Loaded());
  EXPECT_TRUE(log->Contains("[RoleMgr.EnableRoleController] not available"));
}

TEST_F(MapMgrTest, TheRoleManagersLevelUpClearsTheLastMap) {
  RoleMgr& r = Role();
  MapMgr::Instance().LastMapCfgId = 5;
  role::msg::SUpdateRoleLevelExp m;
  m.level = static_cast<std::int16_t>(r.Level + 1);
  role::msg::SUpdateRoleLevelExp::handler.Raise(m);
  EXPECT_EQ(MapMgr::Instance().LastMapCfgId, 0);
}

// A template or terrain that is missing or broken ends the wait with a log line; the next
// entry goes ahead.
TEST_F(MapMgrTest, ABrokenMapFileEndsTheWaitAndBlocksNoLaterEntry) {
  WritePackage("res/scene/bad.json", "{ not json");
  WritePackage("res/scene/bad.ppm", "P6\n4 4\n255\nshort");
  WritePackage("res/scene/good.json", R"({"version": 1, "children": []})");
  struct Case {
    const char* resource;
    const char* texture;
    const char* logged;
  } cases[] = {
      {"res/scene/missing.json", "", "[MapMgr.load] map template res/scene/missing.json is not"},
      {"res/scene/bad.json", "", "[MapMgr.load] map template res/scene/bad.json is broken"},
      {"res/scene/good.json", "res/scene/bad.ppm", "map texture res/scene/bad.ppm is broken"},
  };
  RoleMgr& r = Role();
  int id = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    AddSceneMap(++id, c.resource, c.texture);
    r.MapCfgId = id;
    Enter(id);
    EXPECT_FALSE(ProjectUtils::IsChangingMap());
    EXPECT_FALSE(MapMgr::Instance().Loaded());
    EXPECT_TRUE(log->Contains(c.logged));
  }
  Record::calls.clear();
  r.MapCfgId = 1;
  EnterAndHear(1);
  EXPECT_EQ(Speech(), std::vector<std::string>{"town"});
}

// The map is whole when both lists have arrived, whichever comes first; it is not ready while
// it loads, in a battle (loaded, never initialised) or while the role is on another map.
TEST_F(MapMgrTest, TheMapIsReadyOnlyWithBothListsOnTheRolesMap) {
  RoleMgr& r = Role();
  r.MapCfgId = 1;
  MapMgr& map = MapMgr::Instance();
  for (bool spotsFirst : {true, false}) {
    SCOPED_TRACE(spotsFirst);
    Record::calls.clear();
    Enter(1);
    ASSERT_TRUE(map.Loaded());
    EXPECT_FALSE(map.IsReady());
    if (spotsFirst)
      SpotEvent::OnGetSpots.Raise();
    else
      NpcEvent::OnGetNpcInfos.Raise();
    EXPECT_FALSE(map.IsReady());
    EXPECT_FALSE(Called("entered 1"));
    if (spotsFirst)
      NpcEvent::OnGetNpcInfos.Raise();
    else
      SpotEvent::OnGetSpots.Raise();
    EXPECT_TRUE(map.IsReady());
    EXPECT_EQ(CallsStartingWith("entered"), std::vector<std::string>{"entered 1"});
  }
  r.MapCfgId = 2;
  EXPECT_FALSE(map.IsReady()) << "the role is on another map";
  r.MapCfgId = 1;

  // A battle's map: loaded but never initialised.
  ASSERT_TRUE(map.Load(1));
  EXPECT_FALSE(map.IsReady()) << "loading";
  PumpUntil([&] { return map.Loaded(); });
  Lists();  // lists before Init are not applied
  EXPECT_FALSE(map.IsReady()) << "in battle";
}

// A server that never sends its lists does not keep the map unready for ever.
TEST_F(MapMgrTest, WithoutTheServersListsTheMapGoesOnAfterItsTimeOut) {
  RoleMgr& r = Role();
  r.MapCfgId = 1;
  MapMgr& map = MapMgr::Instance();
  Enter(1);
  SpotEvent::OnGetSpots.Raise();
  AdvanceFrameClock(MapMgr::kListsTimeoutSeconds - 1);
  Frame();
  EXPECT_FALSE(map.IsReady());
  AdvanceFrameClock(2);
  Frame();
  EXPECT_TRUE(map.IsReady());
  EXPECT_TRUE(Called("entered 1"));
  EXPECT_TRUE(log->Contains("[MapMgr.Init] the server's spot and NPC lists did not arrive"));
}

TEST_F(MapMgrTest, TheNoticeNamesTheMapAndTheBattlesStillNeeded) {
  SetStrings({{MapMgr::TTS_ENTER_MAP, "enter {0}."}, {MapMgr::TTS_NEED_BATTLE, "{0}/{1}/{2}/{3}"}});
  cfg::MapCfg map = Map(1, "town");
  map.recommendLevel = 5;
  auto n = [](std::int64_t v) { return Utils::GetNumberTTSText(v); };
  struct Case {
    bool last;
    int drop;
    std::int64_t need;
    std::int64_t dropExp;
    std::string text;
  } cases[] = {
      {true, 7, 250, 100, "town"},
      {false, 0, 250, 100, "enter town."},
      {false, 7, 250, 100, "enter town." + n(5) + "/" + n(250) + "/" + n(4) + "/" + n(3)},
      {false, 7, 200, 100, "enter town." + n(5) + "/" + n(200) + "/" + n(4) + "/" + n(2)},
      {false, 7, 250, 0, "enter town."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    map.expDropMainCfgId = c.drop;
    EXPECT_EQ(MapMgr::MapNoticeText(map, c.last, "town", 3, c.need, c.dropExp), c.text);
  }
  EXPECT_TRUE(log->Contains("[MapMgr.noticeMapName] the drop gives no experience"));
}

// Right after a battle the map is not announced again, unless the battle was a mine's.
TEST_F(MapMgrTest, AfterAMineBattleTheMapIsAnnouncedAgain) {
  RoleMgr& r = Role();
  r.MapCfgId = 1;
  r.IsRoleControllable = true;
  ViewQueue& queue = Queue();
  MapMgr& map = MapMgr::Instance();
  for (int type : {1, 6}) {
    SCOPED_TRACE(type);
    auto ended = std::make_shared<EndedBattle>();
    ended->type = type;
    testsupport::FakeProvider<hub::IBattle, EndedBattle> battleFake(testsupport::kUse, ended);
    queue.Clear();
    Enter(1);
    const bool queued = std::any_of(queue.Contexts().begin(), queue.Contexts().end(),
                                    [](const auto& c) { return c->IsMapNotice(); });
    EXPECT_EQ(queued, type == 6);
    EXPECT_FALSE(ended->just) << "the mark is cleared";
    map.Release();
  }
}

// A map's name that waits unsaid names the map the role stood on: entering another map drops
// it, whether or not the new map's own name follows (here not, just after a battle), so that it
// is never said there. Entering the same map again keeps it.
TEST_F(MapMgrTest, TheWaitingNameOfTheMapLeftIsNotSaidOnTheNext) {
  RoleMgr& r = Role();
  r.IsRoleControllable = true;
  ViewQueue& queue = Queue();
  queue.KeepNext(true);  // the names wait
  auto names = [&queue] {
    return std::count_if(queue.Contexts().begin(), queue.Contexts().end(),
                         [](const auto& c) { return c->IsMapNotice(); });
  };
  r.MapCfgId = 1;
  Enter(1);
  ASSERT_EQ(names(), 1);
  auto ended = std::make_shared<EndedBattle>();
  testsupport::FakeProvider<hub::IBattle, EndedBattle> battleFake(testsupport::kUse, ended);
  Enter(1);
  EXPECT_EQ(names(), 1) << "the same map's name still waits";
  ended->just = true;
  r.MapCfgId = 2;
  Enter(2);
  EXPECT_EQ(names(), 0) << "the town's name is not said in the field";
}

TEST_F(MapMgrTest, TheTerrainColourIsBlackBeforeLoadAndClampedAtTheEdges) {
  MapMgr& map = MapMgr::Instance();
  EXPECT_EQ(map.GetColor(0, 0), engine::Color::Black());
  WritePackage("res/scene/t.json", R"({"version": 1, "children": [{"name": "simpleTerrain"}]})");
  WritePackage("res/scene/t.ppm", Picture());
  AddSceneMap(50, "res/scene/t.json", "res/scene/t.ppm");
  ASSERT_TRUE(map.Load(50));
  PumpUntil([&] { return map.Loaded(); });
  ASSERT_TRUE(map.Loaded());
  EXPECT_NE(engine::Engine::Find("simpleTerrain"), nullptr);
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
  struct Case {
    float x, z;
    engine::Color colour;
  } cases[] = {
      {-10, -20, blue},  // the left-bottom corner: pixel (0, 0)
      {9, 19, green},    // the right-top pixel
      {10, 20, green},   // the far corner: clamped
      {50, -90, white},  // beyond the edges: clamped
      {-50, 90, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
    EXPECT_EQ(map.GetColor(c.x, c.z), c.colour);
    EXPECT_EQ(hub::World().GetColor(c.x, c.z), c.colour);
  }
  map.Release();
  EXPECT_EQ(map.GetColor(-10, -20), engine::Color::Black());
}

TEST_F(MapMgrTest, MapKinds) {
  struct Case {
    int type;
    bool normal, invalid, ins, insMainPanel;
  } cases[] = {
      {0, true, false, false, false},  {1, false, true, false, false},
      {2, false, true, false, false},  {3, false, false, true, true},
      {5, false, false, true, false},  {10, false, false, true, true},
      {16, false, false, true, false}, {17, false, false, true, true},
      {21, false, false, true, true},  {22, false, false, true, false},
      {23, false, false, true, true},  {28, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(MapMgr::IsNormalMap(c.type), c.normal);
    EXPECT_EQ(MapMgr::IsInvalidMap(c.type), c.invalid);
    EXPECT_EQ(MapMgr::IsInsMap(c.type), c.ins);
    EXPECT_EQ(MapMgr::HasInsMainPanelMap(c.type), c.insMainPanel);
  }
}

// A removed spot leaves the registry and stops triggering; a second spot list replaces the
// first one's objects.
TEST_F(MapMgrTest, SpotObjectsFollowTheServer) {
  RoleMgr& r = Role();
  r.MapCfgId = 1;
  Enter(1);
  Lists();
  MapMgr& map = MapMgr::Instance();
  SpotEvent::OnAddSpot.Raise(100);
  SpotEvent::OnAddSpot.Raise(103);  // on another map
  engine::SceneObject* spot = map.GetSpotObject(100);
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->Name(), "spot_100");
  EXPECT_EQ(map.GetSpotObject(103), nullptr);
  map.TriggerSpot(100);
  ASSERT_EQ(map.CurrentTriggeredSpotCfgId(), 100);
  SpotEvent::OnRemoveSpot.Raise(100);
  EXPECT_EQ(map.CurrentTriggeredSpotCfgId(), 0);
  EXPECT_EQ(map.GetSpotObject(100), nullptr);
  EXPECT_FALSE(spot->ActiveSelf());

  SpotEvent::OnAddSpot.Raise(104);
  engine::SceneObject* first = map.GetSpotObject(104);
  ASSERT_NE(first, nullptr);
  SpotEvent::OnGetSpots.Raise();
  EXPECT_FALSE(first->ActiveSelf()) << "the first list's object is gone";
  EXPECT_EQ(map.GetSpotObject(104), nullptr);
}

}  // namespace

}  // namespace map_mgr_test
}  // namespace roletest
