// The local game server's role module and the moves a client reports: a move is bounded by the
// role's running speed (tables/Consts.json ROLE_RUN_SPEED) since the server last placed it, with
// the client's own allowance of a few seconds ahead; a refused move keeps the last good place,
// stored as it was. A walk as the client reports it (a place every half second, some held back
// by a busy server and handed over at once), a map's entry and a teleport are never refused.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeTournamentModule();
std::unique_ptr<GameModule> MakeCouplesModule();
std::unique_ptr<GameModule> MakeSpringModule();
std::unique_ptr<GameModule> MakeArenaModule();
std::unique_ptr<GameModule> MakeCannibalModule();
std::unique_ptr<GameModule> MakeFactionFightModule();
std::unique_ptr<GameModule> MakeHomeGameModule();
std::unique_ptr<GameModule> MakeMelodyModule();
std::unique_ptr<GameModule> MakePoemModule();
}  // namespace tools

namespace role_module_test {

namespace {

namespace fs = std::filesystem;
using moduletest::WriteFile;

constexpr float kSpeed = 3.5f;  // units a second

class RoleModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("role_module_test_");
    fs::create_directories(root / "data");
    world = root / "world";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 10}})");
    WriteFile(world / "tables" / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 2, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 500, "bornZ": 500}])");
    WriteFile(world / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(world / "tables" / "Consts.json", R"({"ROLE_RUN_SPEED": 3.5})");
  }
  void Install() {
    InstallModules(world, {&tools::MakeRoleModule});
    core->RoleLoggedIn(c, *core->role);  // placed at the birth point, now
  }
  void Move(float x, float z, int map = 1) {
    role::msg::CMove m;
    m.mapCfgId = map;
    m.x = x;
    m.z = z;
    Ask(m);
  }
  tools::GamePlace Place() { return core->Places().PlaceOf(*core->role); }
  bool At(float x, float z) {
    const tools::GamePlace p = Place();
    return std::abs(p.x - x) < 1e-3f && std::abs(p.z - z) < 1e-3f;
  }

  fs::path world;
};

TEST_F(RoleModuleTest, AMoveFasterThanTheRoleRunsIsRefusedAndTheLastGoodPlaceStays) {
  Install();
  struct Case {
    double wait;  // seconds since the case before
    float x;
    bool taken;
  } cases[] = {
      // From a standstill: 3.5 s stood count, and the client may be 3.5 s ahead.
      {0, 21, true},      // 6 s of running
      {0, 28, false},     // 2 s more: 8 s
      {2, 28, true},      // 2 s later
      {0, 200, false},    // far away
      {100, 200, false},  // standing long counts for 3.5 s only, not for 49 s of running
      {0, 52, true},      // 24 units from 28: under 7 s
  };
  for (const Case& k : cases) {
    now += k.wait;
    const tools::GamePlace before = Place();
    const std::string stored = core->Stored();
    Move(k.x, 0);
    SCOPED_TRACE(k.x);
    if (k.taken) {
      EXPECT_TRUE(At(k.x, 0));
    } else {
      EXPECT_TRUE(At(before.x, before.z));
      EXPECT_EQ(core->Stored(), stored);
      EXPECT_TRUE(core->Logged("faster than the role runs"));
    }
  }
}

TEST_F(RoleModuleTest, ManyShortMovesAtOnceGetNoFurtherThanOneLongOne) {
  Install();
  // A client that reports a step of 1 unit a hundred times in the same instant gets 7 s of
  // running (3.5 s stood, 3.5 s ahead) and no more; 1.1 s later, 1.1 s more.
  for (int i = 1; i <= 100; ++i) Move(static_cast<float>(i), 0);
  EXPECT_TRUE(At(24, 0)) << Place().x;
  now += 1.1;
  for (int i = 25; i <= 100; ++i) Move(static_cast<float>(i), 0);
  EXPECT_TRUE(At(28, 0)) << Place().x;
}

TEST_F(RoleModuleTest, TheClientsOwnWalkTeleportAndMapEntryAreNeverRefused) {
  Install();
  // A walk at the client's speed, a place every half second, for a minute; after every six
  // seconds, four seconds of reports held back by a busy server and then handed over at once.
  float x = 0;
  auto step = [&] {
    x += kSpeed / 2;
    Move(x, 0);
    EXPECT_TRUE(At(x, 0)) << x;
  };
  for (int block = 0; block < 6; ++block) {
    for (int i = 0; i < 12; ++i) {
      now += 0.5;
      step();
    }
    now += 4;
    for (int i = 0; i < 8; ++i) step();
  }
  EXPECT_FALSE(core->Logged("faster than the role runs"));
  // A teleport far away and a step from there.
  ASSERT_TRUE(core->Places().MoveTo(*core->role, tools::GamePlace{1, -300, 40}));
  Move(-298, 40);
  EXPECT_TRUE(At(-298, 40));
  // A map's entry: the birth point of map 2, and a step from there.
  role::msg::CEnterMap enter;
  enter.mapCfgId = 2;
  Ask(enter);
  Move(503, 500, 2);
  EXPECT_TRUE(At(503, 500));
  EXPECT_FALSE(core->Logged("faster than the role runs"));
}

// A stored role on a feature map, as a lost connection or a restarted server leaves it: the
// feature's module holds no stay for it, so the login finds it back where it stood before it
// entered, and tells that place.
class FeatureMapLoginTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("feature_map_login_test_");
    fs::create_directories(root / "data");
    world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 10}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 2, "bornZ": 3},
      {"id": 2, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 11, "type": 26, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 20, "type": 16, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 24, "type": 22, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 26, "type": 17, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 28, "type": 6, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 29, "type": 7, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 30, "type": 9, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 37, "type": 25, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 38, "type": 18, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 39, "type": 19, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "SpringCfg.json",
              R"([{"id": 1, "mapCfgId": 26, "minLevel": 1, "maxLevel": 60, "maxPit": 3}])");
    WriteFile(tables / "Consts.json", R"({"BLOODY_CFG_ID": 1})");
    WriteFile(tables / "BloodyCfg.json", R"([{"id": 1, "mapCfgId": 20}])");
    WriteFile(tables / "CannibalCfg.json", R"([{"id": 1, "prepareMapCfgId": 38,
      "contestMapCfgId": 39, "listItemScore": [], "listRankReward": []}])");
    WriteFile(tables / "FactionFightConstCfg.json", R"([{"id": 1, "battleMapCfgId": 30}])");
    WriteFile(tables / "HomegameConstCfg.json", R"([{"id": 1, "mapId": 24}])");
  }

  // The feature's module over a stored role on the map at (1, 1) with more members of the role
  // object (each led by a comma), logged in on connection 3: the place its login tells.
  std::optional<role::msg::SRolePosInfo> LogIn(Maker make, std::int32_t map,
                                               const std::string& more) {
    modules.clear();
    core.reset();
    WriteFile(root / "data" / "accounts.json",
              R"({"accounts": [{"userId": "a", "role": {"roleId": 10008, "name": "甲",
                 "roleCfgId": 1, "mapCfgId": )" +
                  std::to_string(map) + R"(, "x": 1, "z": 1)" + more +
                  R"(}}], "nextRoleId": 10009})");
    InstallModules(world, {&tools::MakeRoleModule, make});
    role = core->StoredRole("a");
    if (role == nullptr) return std::nullopt;
    c = tools::GameConnection{3, "a", 10008};
    return LogInAgain();
  }
  std::optional<role::msg::SRolePosInfo> LogInAgain() {
    core->sent.clear();
    core->RoleLoggedIn(c, *role);
    const auto* pos = moduletest::Find<role::msg::SRolePosInfo>(core->sent);
    if (pos == nullptr) return std::nullopt;
    return *pos;
  }

  fs::path world;
  tools::GameRole* role = nullptr;
};

TEST_F(FeatureMapLoginTest, ARoleLeftOnAFeatureMapIsBackWhereItStoodAtItsNextLogin) {
  struct Case {
    const char* feature;
    Maker make;
    std::int32_t map;
    const char* section;  // the mover's, with the place to go back to on map `stored`; none: none
    std::int32_t stored;
    std::int32_t backMap;  // where the login finds the role
    float x, z;
  };
  for (const Case& t : std::vector<Case>{
           {"the tournament's venue", &tools::MakeTournamentModule, 37, "tournamentReturn", 2, 2, 7,
            8},
           {"the couples' venue", &tools::MakeCouplesModule, 11, "couplesReturn", 2, 2, 7, 8},
           {"the hot spring", &tools::MakeSpringModule, 26, "springReturn", 2, 2, 7, 8},
           {"the arena", &tools::MakeArenaModule, 20, "arenaReturn", 2, 2, 7, 8},
           {"the cannibal preparation", &tools::MakeCannibalModule, 38, "cannibalReturn", 2, 2, 7,
            8},
           {"the cannibal contest", &tools::MakeCannibalModule, 39, "cannibalReturn", 2, 2, 7, 8},
           {"the faction fight", &tools::MakeFactionFightModule, 30, "factionfightReturn", 2, 2, 7,
            8},
           {"the escape game", &tools::MakeHomeGameModule, 24, "homegameReturn", 2, 2, 7, 8},
           {"the melody game", &tools::MakeMelodyModule, 28, "melodyReturn", 2, 2, 7, 8},
           {"the poem game", &tools::MakePoemModule, 29, "poemReturn", 2, 2, 7, 8},
           // The place to go back to is the feature map itself, another feature map, or none is
           // kept: the first map's birth point.
           {"the venue, no other place known", &tools::MakeTournamentModule, 37, "tournamentReturn",
            37, 1, 2, 3},
           {"the arena, its place on the venue", &tools::MakeArenaModule, 20, "arenaReturn", 37, 1,
            2, 3},
           {"the couples' venue, no place kept", &tools::MakeCouplesModule, 11, nullptr, 0, 1, 2,
            3},
           {"the escape game, no place kept", &tools::MakeHomeGameModule, 24, nullptr, 0, 1, 2, 3},
       }) {
    const auto pos =
        LogIn(t.make, t.map,
              t.section == nullptr ? std::string()
                                   : std::string(R"(, ")") + t.section + R"(": {"mapCfgId": )" +
                                         std::to_string(t.stored) + R"(, "x": 7, "z": 8})");
    ASSERT_TRUE(pos) << t.feature;
    EXPECT_EQ(pos->mapCfgId, t.backMap) << t.feature;
    EXPECT_EQ(pos->x, t.x) << t.feature;
    EXPECT_EQ(pos->z, t.z) << t.feature;
    EXPECT_TRUE(
        core->Logged("[FeatureMaps.ReturnAtLogin] connection 3: role 10008 has no stay on "
                     "map " +
                     std::to_string(t.map)))
        << t.feature;
    // The place to go back to is spent: the next login tells the same place.
    EXPECT_EQ(LogInAgain()->mapCfgId, t.backMap) << t.feature;
    modules.clear();
    core.reset();
  }
}

TEST_F(FeatureMapLoginTest, ARoleInTheWorldStaysWhereItStandsAndForgetsAStalePlace) {
  const auto pos = LogIn(&tools::MakeTournamentModule, 2,
                         R"(, "tournamentReturn": {"mapCfgId": 1, "x": 7, "z": 8})");
  ASSERT_TRUE(pos);
  EXPECT_EQ(pos->mapCfgId, 2);
  EXPECT_FALSE(core->Logged("[FeatureMaps.ReturnAtLogin]"));
  const nlohmann::json stored = nlohmann::json::parse(core->Stored());
  for (const auto& account : stored["accounts"]) {
    if (account["userId"] == "a") {
      EXPECT_EQ(account["role"]["tournamentReturn"]["mapCfgId"], 0) << account.dump();
    }
  }
}

}  // namespace

}  // namespace role_module_test
