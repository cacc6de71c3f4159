#include <memory>
#include <string>
#include <vector>

#include "common/SceneSource.h"
#include "engine/FileSystem.h"
#include "features/role/RoleTestEnv.h"
#include "features/world/MapMgr.h"
#include "features/world/NpcMgr.h"
#include "features/world/NpcMsg.h"
#include "features/world/Patrol.h"
#include "features/world/SpotMgr.h"
#include "hub/IFaction.h"
#include "hub/IWorld.h"
#include "support/FakeProvider.h"

namespace roletest {
namespace map_routes_test {

namespace {

struct Faction : hub::IFaction {
  int id = 0;
  int FactionId() override { return id; }
};

// A teleport spot (spot type 2) on a map: to a map, or with toSpot to another spot's map.
cfg::SpotCfg Teleport(int id, int mapCfgId, int toMap, int toSpot = 0) {
  cfg::SpotCfg s = Spot(id, mapCfgId, toSpot != 0 ? 2 : 1, toMap, toSpot);
  s.type = 2;
  return s;
}

cfg::MapCfg Main(int id) {
  cfg::MapCfg m = Map(id, "main" + std::to_string(id));
  m.ifMainMap = true;
  return m;
}

// Main maps 1 and 2 with stations, main map 3 without; sub-maps below them, teleport rings and
// dead ends:
//   10 (parent 1) <-> 1; 20 (parent 2) <-> 2; 30 (parent 1, no way to it) -> spot on 3 -> 30;
//   31 -> 2 with no way back; 40 -> 44 (dead end), 40 -> 41 -> 40, 41 -> 42 -> 40, 42 -> 43;
//   50 -> 51 through the faction's teleport; 60 and 61 name each other as parents;
//   1 -> 3 by teleport; 2 -> 70.
class MapRoutesTest : public RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    MapMgr::Install();
    std::vector<cfg::MapCfg> maps = {
        Main(1),          Main(2),      Main(3),      Map(10, "c", 1), Map(20, "d", 2),
        Map(30, "e", 1),  Map(31, "f"), Map(40, "g"), Map(41, "h"),    Map(42, "i"),
        Map(43, "j"),     Map(44, "k"), Map(50, "l"), Map(51, "m"),    Map(60, "n", 61),
        Map(61, "o", 60), Map(70, "p")};
    cfg::MapCfg::Load(tools::TableWriter::Write(maps));
    cfg::SpotCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpotCfg>{
        Teleport(101, 10, 1), Teleport(102, 1, 10), Teleport(103, 20, 2), Teleport(104, 2, 20),
        Teleport(105, 30, 0, 106), Teleport(106, 3, 30), Teleport(107, 31, 2),
        Teleport(108, 40, 44), Teleport(109, 40, 41), Teleport(110, 41, 40), Teleport(111, 41, 42),
        Teleport(112, 42, 40), Teleport(113, 42, 43), Teleport(114, 50, 51), Teleport(115, 60, 61),
        Teleport(116, 61, 60), Teleport(117, 1, 3), Teleport(118, 2, 70), Spot(119, 44, 0)}));
    cfg::Consts::SPOT_CFG_ID_MUTE_TELEPORT_1 = 114;
    cfg::Consts::SPOT_CFG_ID_MUTE_TELEPORT_2 = 0;
    SpotMgr::Instance().Init();
    for (int id = 101; id <= 119; ++id) SpotMgr::Instance().AddSpot(id, 0);
    NpcMgr::Instance().Init();
    npc::msg::SOpenStationMaps open;
    open.setStationMapCfgId = {1, 2};
    npc::msg::SOpenStationMaps::handler.Raise(open);
    ASSERT_EQ(NpcMgr::Instance().StationMapCfgIdList(), (std::vector<int>{1, 2}));
    faction = std::make_shared<Faction>();
    faction->id = 5;
    hub::Hub::Install<hub::IFaction>(faction, "test");
  }
  void TearDown() override {
    SpotMgr::Reset();
    NpcMgr::Reset();
    MapMgr::Reset();
    RoleTest::TearDown();
  }

  std::shared_ptr<Faction> faction;
};

TEST_F(MapRoutesTest, OneStepLeadsByStationsBetweenMainMapsElseByTeleport) {
  MapMgr& m = MapMgr::Instance();
  struct Case {
    int from, to;
    bool pass;
  } cases[] = {
      {1, 2, true},   // two stations
      {1, 3, false},  // a main map without a station, though a teleport leads there
      {10, 1, true},  {1, 10, true},  {31, 2, true},
      {2, 31, false}, {30, 3, true},   // through a spot that leads to a spot of map 3
      {1, 20, false}, {44, 1, false},  // a map with only a plain spot
      {99, 1, false},
  };
  for (const auto& c : cases) EXPECT_EQ(m.canPass(c.from, c.to), c.pass) << c.from << "->" << c.to;
}

TEST_F(MapRoutesTest, RoutesBetweenMapsAreTheFirstFound) {
  MapMgr& m = MapMgr::Instance();
  struct Case {
    int from, to;
    std::vector<int> route;
  } cases[] = {
      {1, 1, {1}},
      {1, 2, {1, 2}},
      {10, 2, {10, 1, 2}},         // up to the main map, by station to the other
      {10, 20, {10, 1, 2, 20}},    // and down to its sub-map
      {10, 1, {10, 1}},            // the goal on the way up
      {1, 10, {1, 10}},            // the start on the goal's way up
      {30, 2, {30, 3, 2}},         // an impassable parent step, a teleport to a main map
      {31, 1, {}},                 // a teleport to a main map without the way back
      {40, 43, {40, 41, 42, 43}},  // a ring of teleports, each map visited once
      {10, 70, {10, 1, 2, 70}},    // up, by station to 2 and on by teleport
      {43, 40, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m.GetMapToMapPath(c.from, c.to), c.route) << c.from << "->" << c.to;
    EXPECT_EQ(hub::World().GetMapToMapPath(c.from, c.to), c.route) << c.from << "->" << c.to;
  }
}

TEST_F(MapRoutesTest, TheWayUpToAMainMap) {
  MapMgr& m = MapMgr::Instance();
  EXPECT_EQ(m.GetMapToMainMapPath(2, true), (std::vector<int>{2}));
  EXPECT_EQ(m.GetMapToMainMapPath(20, false), (std::vector<int>{20, 2}));
  EXPECT_EQ(m.GetMapToMainMapPath(30, true), (std::vector<int>{30, 3}));
  EXPECT_EQ(m.GetMapToMainMapPath(31, true), (std::vector<int>{31}));
  EXPECT_EQ(m.getMainMapByTeleport(31), (std::vector<int>{}));
  // Parents that name each other: the climb ends where it comes back.
  EXPECT_EQ(m.GetMapToMainMapPath(60, true), (std::vector<int>{60, 61}));
  EXPECT_TRUE(
      log->Contains("[MapMgr.GetMapToMainMapPath] the parent maps of map 60 come back to map 60"));
}

TEST_F(MapRoutesTest, ARoleWithoutAFactionGetsNoRouteThroughTheFactionsTeleport) {
  MapMgr& m = MapMgr::Instance();
  EXPECT_EQ(m.getPathByTeleport(50, 51), (std::vector<int>{50, 51}));
  EXPECT_EQ(hub::World().GetTeleportSpots(50), (std::vector<int>{114}));
  faction->id = 0;
  EXPECT_EQ(m.getPathByTeleport(50, 51), (std::vector<int>{}));
  EXPECT_EQ(m.GetMapToMapPath(50, 51), (std::vector<int>{}));
  EXPECT_EQ(hub::World().GetTeleportSpots(50), (std::vector<int>{}));
}

// A loaded map with a path-finding grid and a patrol: the world answers the grid path with the
// cells' centres, and the map manager has built the route.
TEST_F(MapRoutesTest, TheWorldAnswersGridPathsOnTheCurrentMap) {
  MapMgr& map = MapMgr::Instance();
  EXPECT_TRUE(hub::World().FindGridPath({0, 0, 0}, {3, 0, 3}).empty()) << "no map, no grid";
  tools::SceneGrid grid{.offsetX = 0,
                        .offsetZ = 0,
                        .rows = 3,
                        .cols = 3,
                        .gridSize = 1,
                        .cells = {1, 1, 1, 0, 0, 1, 1, 1, 1}};
  std::filesystem::create_directories(dir / "package/res/scene");
  ASSERT_TRUE(engine::FileSystem::WriteBytes(dir / "package/res/scene/g.nav",
                                             tools::SceneSource::GridBytes(grid)));
  ASSERT_TRUE(engine::FileSystem::WriteText(dir / "package/res/scene/g.json", R"({"version": 1,
    "children": [
      {"name": "grid", "components": [{"type": "Navigator", "file": "res/scene/g.nav"}]},
      {"name": "route", "children": [{"name": "k1", "position": [1, 3, 1]},
                                     {"name": "k2", "position": [2, 0, 2]}],
       "components": [{"type": "Patrol", "ID": 4, "keys": ["route/k1", "route/k2"]}]}]})"));
  cfg::MapCfg row = Map(80, "grid");
  row.resource = "res/scene/g.json";
  std::vector<cfg::MapCfg> rows;
  for (const auto& r : *cfg::MapCfg::GetAllList()) rows.push_back(*r);
  rows.push_back(row);
  cfg::MapCfg::Load(tools::TableWriter::Write(rows));
  ASSERT_TRUE(map.Load(80));
  ASSERT_TRUE(PumpUntil([&] { return map.Loaded(); }));
  map.Init(engine::SceneObject::Create("role"), 80);
  ASSERT_NE(map.GetNavigator(), nullptr);
  // From the bottom-left cell round the wall to the top-left one: cells 6, 7, 5, 1, 0 ... the
  // first found of equal costs.
  std::vector<engine::Vector3> path = hub::World().FindGridPath({-1, 0, -1}, {-1, 0, 1});
  EXPECT_EQ(path, (std::vector<engine::Vector3>{
                      {-1, 0, -1}, {0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 1}}));
  // A target inside the wall: its nearest passable cell towards the start.
  EXPECT_EQ(hub::World().FindGridPath({-1, 0, -1}, {-1, 0, 0}).front(), engine::Vector3(-1, 0, -1));
  ASSERT_NE(map.GetPatrol(4), nullptr);
  EXPECT_EQ(map.GetPatrol(4)->GetPatrolPosList(),
            (std::vector<engine::Vector3>{{1, 0, 1}, {2, 0, 2}}));
  map.Release();
  EXPECT_TRUE(hub::World().FindGridPath({-1, 0, -1}, {-1, 0, 1}).empty());
}

}  // namespace

}  // namespace map_routes_test
}  // namespace roletest
