// The local game server's world and role modules against a client that asks for places it has
// no road to: a teleport goes through a teleport spot of the role's map only from where the
// client last reported the role at the spot (its zone widened by the body and the walk not yet
// reported), and a map entry only takes the station road between main maps of the role's level.
// Every refusal is answered with the result the client honours and leaves the stored accounts,
// this role's and another player's, as they were. The modules are installed in the shared module
// core with a real accounts store, over a small world written by the test, and once over the
// sample world itself.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "ModuleTestCore.h"
#include "common/game_server/GameCore.h"
#include "features/world/SpotMsg.h"
#include "net/RoleMsg.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeWorldModule();
}  // namespace tools

namespace world_module_test {

namespace {

namespace fs = std::filesystem;
namespace rm = role::msg;
using tools::GameConnection;
using tools::GamePlace;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Maps 1 and 2 are main maps, 3 is not, 4 asks for level 10, 5 is a battle map. Spot 101 is a
// circle of 2 units around (20, 0), spot 201 a rectangle of 4 by 2 units around (0, 25).
constexpr const char* kMaps = R"([
  {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 2.5, "bornZ": -4},
  {"id": 2, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 7, "bornZ": 8},
  {"id": 3, "type": 0, "ifMainMap": false, "accessLevel": 1, "bornX": 1, "bornZ": 1},
  {"id": 4, "type": 0, "ifMainMap": true, "accessLevel": 10, "bornX": 0, "bornZ": 0},
  {"id": 5, "type": 1, "ifMainMap": true, "bornX": 0, "bornZ": 0}])";
constexpr const char* kSpots = R"([
  {"id": 101, "mapCfgId": 1, "x": 20, "z": 0, "shape": 0, "radius": 200,
   "teleporterType": 2, "teleportSpotCfgId": 201},
  {"id": 102, "mapCfgId": 1, "x": -10, "z": 2.5, "shape": 0, "radius": 150},
  {"id": 103, "mapCfgId": 1, "x": 5, "z": 5, "teleporterType": 1, "teleportMapCfgId": 3},
  {"id": 104, "mapCfgId": 1, "x": 6, "z": 5, "teleporterType": 1, "teleportMapCfgId": 5},
  {"id": 105, "mapCfgId": 1, "x": 7, "z": 5, "teleporterType": 2, "teleportSpotCfgId": 999},
  {"id": 106, "mapCfgId": 1, "x": 8, "z": 5, "teleporterType": 1, "teleportMapCfgId": 4},
  {"id": 107, "type": 14, "mapCfgId": 1, "x": 9, "z": 5},
  {"id": 108, "type": 11, "mapCfgId": 1, "x": 9, "z": 7},
  {"id": 201, "mapCfgId": 2, "x": 0, "z": 25, "shape": 1, "length": 400, "width": 200,
   "teleporterType": 2, "teleportSpotCfgId": 101}])";

class WorldModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("world_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
    WriteFile(root / "world" / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    WriteFile(root / "world" / "tables" / "MapCfg.json", kMaps);
    WriteFile(root / "world" / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(root / "world" / "tables" / "SpotCfg.json", kSpots);
  }
  void TearDown() override {
    modules.clear();
    core.reset();
    fs::remove_all(root);
  }
  // The role and world modules over the world folder, the role on connection 1 and another
  // player's role on connection 2 at (-3, 3) on map 1.
  void Install(const fs::path& world) {
    core = std::make_unique<moduletest::StoredCore>(world, root / "data");
    core->LoadWorld();
    modules.push_back(tools::MakeRoleModule());
    modules.push_back(tools::MakeWorldModule());
    for (auto& m : modules) m->Install(*core);
    core->MakeRole();
    other = core->MakeRole("v", 10002, "樵夫");
    ASSERT_TRUE(core->Places().MoveTo(*other, GamePlace{1, -3, 3}));
  }
  GamePlace Place() { return core->Places().PlaceOf(*core->role); }
  void Report(std::int32_t map, float x, float z) {
    rm::CMove m;
    m.mapCfgId = map;
    m.x = x;
    m.z = z;
    core->Receive(c, m);
  }
  // The one reply to a request.
  template <class Reply, class Request>
  Reply Ask(const Request& request) {
    core->sent.clear();
    core->Receive(c, request);
    EXPECT_EQ(core->sent.size(), 1u);
    const auto* reply = core->sent.empty() ? nullptr : dynamic_cast<Reply*>(core->sent[0].get());
    EXPECT_NE(reply, nullptr);
    return reply != nullptr ? *reply : Reply{};
  }
  rm::STeleport Teleport(std::int32_t spot) {
    rm::CTeleport m;
    m.spotCfgId = spot;
    return Ask<rm::STeleport>(m);
  }
  rm::SEnterMap Enter(std::int32_t map) {
    rm::CEnterMap m;
    m.mapCfgId = map;
    return Ask<rm::SEnterMap>(m);
  }

  fs::path root;
  std::unique_ptr<moduletest::StoredCore> core;
  std::vector<std::unique_ptr<tools::GameModule>> modules;
  tools::GameRole* other = nullptr;
  GameConnection c{1, "u", 10001};
};

TEST_F(WorldModuleTest, ALoadedMapListsItsSpotsButLeavesTheTreasuresAndBoxesToTheirModules) {
  Install(root / "world");
  core->sent.clear();
  core->MapEntered(c, *core->role, 1);
  ASSERT_FALSE(core->sent.empty());
  const auto* spots = dynamic_cast<const spot::msg::SSpots*>(core->sent[0].get());
  ASSERT_NE(spots, nullptr);
  std::set<std::int32_t> ids;
  for (const auto& [id, deco] : spots->spotCfgId2DecoId) ids.insert(id);
  EXPECT_EQ(ids, (std::set<std::int32_t>{101, 102, 103, 104, 105, 106}));
}

TEST_F(WorldModuleTest, ATeleportGoesOnlyFromWhereTheRoleWasLastReportedAtTheSpot) {
  Install(root / "world");
  struct Case {
    const char* what;
    GamePlace from;  // where the role was last reported
    std::int32_t spot;
    const char* refusal;  // nullptr: the teleport is made
    GamePlace to;
  };
  const Case cases[] = {
      {"from the birth point, far away", {1, 2.5f, -4}, 101, "units from the spot's zone", {}},
      {"inside the circle", {1, 19, 1}, 101, nullptr, {2, 0, 25}},
      {"3.4 units outside the circle", {1, 25.4f, 0}, 101, nullptr, {2, 0, 25}},
      {"3.6 units outside the circle", {1, 25.6f, 0}, 101, "3.6 units from the spot's zone", {}},
      {"3.4 units beside the rectangle", {2, 5.4f, 25}, 201, nullptr, {1, 20, 0}},
      {"3.6 units beyond the rectangle", {2, 0, 29.6f}, 201, "units from the spot's zone", {}},
      {"a spot of another map", {1, 0, 25}, 201, "not on the spot's map 2", {}},
      {"no teleport spot", {1, -10, 2.5f}, 102, "not a teleport spot", {}},
      {"no spot at all", {1, 2.5f, -4}, 999, "no such spot", {}},
      {"to a battle map", {1, 6, 5}, 104, "map 5 is a battle or plot map", {}},
      {"to a missing spot", {1, 7, 5}, 105, "its target spot 999 does not exist", {}},
      {"to a map above the role's level", {1, 8, 5}, 106, "asks for level 10, the role has 1", {}},
      {"to a map's birth point", {1, 5, 5}, 103, nullptr, {3, 1, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{k.from.mapCfgId, 0, 0}));
    Report(k.from.mapCfgId, k.from.x, k.from.z);
    const std::string before = core->Stored();
    core->lines.clear();
    const rm::STeleport reply = Teleport(k.spot);
    EXPECT_EQ(reply.spotCfgId, k.spot);
    const GamePlace at = Place();
    if (k.refusal == nullptr) {
      EXPECT_EQ(reply.result, rm::STeleport::Success);
      EXPECT_EQ(at.mapCfgId, k.to.mapCfgId);
      EXPECT_FLOAT_EQ(at.x, k.to.x);
      EXPECT_FLOAT_EQ(at.z, k.to.z);
    } else {
      EXPECT_EQ(reply.result, rm::STeleport::TeamMember);  // the refusal the client honours
      EXPECT_TRUE(core->Logged("spot " + std::to_string(k.spot) + " refused: ")) << k.refusal;
      EXPECT_TRUE(core->Logged(k.refusal)) << k.refusal;
      EXPECT_EQ(core->Stored(), before);
    }
    const GamePlace theirs = core->Places().PlaceOf(*other);
    EXPECT_EQ(theirs.mapCfgId, 1);
    EXPECT_FLOAT_EQ(theirs.x, -3);
    EXPECT_FLOAT_EQ(theirs.z, 3);
  }
  // A connection without a role moves nobody.
  GameConnection stranger{3, "w", 0};
  rm::CTeleport m;
  m.spotCfgId = 101;
  core->sent.clear();
  core->Receive(stranger, m);
  ASSERT_EQ(core->sent.size(), 1u);
  EXPECT_EQ(dynamic_cast<const rm::STeleport&>(*core->sent[0]).result, rm::STeleport::TeamMember);
  EXPECT_TRUE(core->Logged("spot 101 refused: no role logged in"));
}

TEST_F(WorldModuleTest, AMapEntryTakesOnlyTheStationRoadBetweenMainMapsOfTheRolesLevel) {
  Install(root / "world");
  struct Case {
    const char* what;
    std::int32_t from;  // the role's map, at its birth point
    std::int32_t map;
    const char* refusal;  // nullptr: entered
  };
  const Case cases[] = {
      {"a main map", 1, 2, nullptr},
      {"the role's own main map", 1, 1, nullptr},
      {"a map that is no main map", 1, 3, "map 3 is no main map"},
      {"from a map that is no main map", 3, 1, "the role's map 3 is no main map"},
      {"a map above the role's level", 1, 4, "map 4 asks for level 10, the role has 1"},
      {"a battle map", 1, 5, "map 5 is a battle or plot map"},
      {"no map at all", 1, 77, "map 77 does not exist"},
      {"the lowest id", 1, -2147483647 - 1, "does not exist"},
  };
  const auto& maps = core->World().maps;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const auto& from = maps.at(k.from);
    ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{k.from, from.bornX, from.bornZ}));
    Report(k.from, from.bornX + 1, from.bornZ);
    const std::string before = core->Stored();
    const rm::SEnterMap reply = Enter(k.map);
    EXPECT_EQ(reply.mapCfgId, k.map);
    const GamePlace at = Place();
    if (k.refusal == nullptr) {
      EXPECT_EQ(reply.result, rm::SEnterMap::Success);
      EXPECT_EQ(at.mapCfgId, k.map);
      EXPECT_FLOAT_EQ(at.x, maps.at(k.map).bornX);
      EXPECT_FLOAT_EQ(reply.x, maps.at(k.map).bornX);
      EXPECT_FLOAT_EQ(reply.z, maps.at(k.map).bornZ);
    } else {
      // The refusal the client speaks with the map's name, ending a navigation that waited.
      EXPECT_EQ(reply.result, rm::SEnterMap::MemberStationNotOpen);
      EXPECT_TRUE(core->Logged(std::string(k.refusal) + "; the role stays"));
      EXPECT_EQ(at.mapCfgId, k.from);
      EXPECT_FLOAT_EQ(at.x, from.bornX + 1);
      EXPECT_EQ(core->Stored(), before);
    }
    const GamePlace theirs = core->Places().PlaceOf(*other);
    EXPECT_EQ(theirs.mapCfgId, 1);
    EXPECT_FLOAT_EQ(theirs.x, -3);
  }
}

#ifdef SAMPLE_WORLD_DIR
// The sample's road to the bamboo grove: refused from the birth point, about 16 units away; taken
// from where a walk into the road's zone last reported the role, as the client walks there.
TEST_F(WorldModuleTest, TheSampleRoadIsTakenFromItsZoneOnly) {
  Install(SAMPLE_WORLD_DIR);
  EXPECT_EQ(Teleport(101).result, rm::STeleport::TeamMember);
  EXPECT_EQ(Place().mapCfgId, 1);
  EXPECT_EQ(Enter(2).result, rm::SEnterMap::MemberStationNotOpen);  // no main map: no station
  EXPECT_EQ(Place().mapCfgId, 1);
  Report(1, 17.8f, -1);  // the body touches the zone (2 units around (20, 0)) at 2.5
  EXPECT_EQ(Teleport(101).result, rm::STeleport::Success);
  EXPECT_EQ(Place().mapCfgId, 2);
  EXPECT_EQ(Teleport(201).result, rm::STeleport::Success);  // the way back from where it landed
  EXPECT_EQ(Place().mapCfgId, 1);
}
#endif

}  // namespace

}  // namespace world_module_test
