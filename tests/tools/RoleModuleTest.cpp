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
#include <string>

#include "common/game_server/GameCore.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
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

}  // namespace

}  // namespace role_module_test
