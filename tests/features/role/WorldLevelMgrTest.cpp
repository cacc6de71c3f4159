/*
 * Raises the server's world level messages straight on their static handlers and checks what the
 * manager then holds and what the hub answers from it. The hub's answers combine that state with
 * the config row its id names, so each test starts from reset state with one row, id 3, loaded
 * before the manager is installed and initialised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioTestEnv.h"
#include "config/RoleTables.h"
#include "engine/Resets.h"
#include "features/role/WorldLevelMgr.h"
#include "hub/IWorldLevel.h"
#include "net/RoleMsg.h"

namespace world_level_mgr_test {

namespace {

class WorldLevelMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    cfg::WorldLevelCfg row;
    row.id = 3;
    row.level = 40;
    row.silverRatio = 7;
    row.maxSilver = 20;
    audiotest::SetRows(std::vector<cfg::WorldLevelCfg>{row});
    role::InstallWorldLevel();
    role::WorldLevelMgrInit();
  }
  void TearDown() override { engine::Resets::ResetAll(); }

  static void WorldLevel(int cfgId, int exp, int endTime) {
    role::msg::SWorldLevel m;
    m.worldLevelCfgId = cfgId;
    m.exp = exp;
    m.endTime = endTime;
    role::msg::SWorldLevel::handler.Raise(m);
  }
  static void PoolExp(int exp) {
    role::msg::SUpdateWorldLevelExp m;
    m.exp = exp;
    role::msg::SUpdateWorldLevelExp::handler.Raise(m);
  }
};

TEST_F(WorldLevelMgrTest, ThePoolAloneMayComeFirstAndTheWorldLevelReplacesAllThree) {
  PoolExp(12345);
  // The reference is kept across the later messages, so the last checks read the manager's live
  // state.
  const role::WorldLevel& w = role::WorldLevelMgr::Instance().worldLevel();
  EXPECT_EQ(w.exp, 12345);
  EXPECT_EQ(w.worldLevelCfgId, 0);
  EXPECT_EQ(w.endTime, 0);
  // No row is known yet: the readers hear nothing about the world level.
  EXPECT_EQ(hub::WorldLevel().WorldLevelRoleLevel(), 0);
  EXPECT_EQ(hub::WorldLevel().WorldLevelPoolSilver(), 0);

  WorldLevel(3, 500, 1700000000);
  EXPECT_EQ(hub::WorldLevel().WorldLevelCfgId(), 3);
  EXPECT_EQ(hub::WorldLevel().WorldLevelEndTime(), 1700000000);
  EXPECT_EQ(hub::WorldLevel().WorldLevelExp(), 500);
  EXPECT_EQ(hub::WorldLevel().WorldLevelRoleLevel(), 40);
  EXPECT_EQ(hub::WorldLevel().WorldLevelMaxSilver(), 20);
  PoolExp(900);
  EXPECT_EQ(w.worldLevelCfgId, 3);
  EXPECT_EQ(w.exp, 900);
}

TEST_F(WorldLevelMgrTest, ThePoolIsWorthSilverByWholeTenThousandsUpToTheCap) {
  struct Case {
    int exp;
    long long silver;
  };
  // Whole ten thousands times the ratio 7, capped at 20: 29999 gives 2 x 7 = 14, and 30000 gives
  // 21, cut to 20.
  for (const Case& c :
       {Case{9999, 0}, Case{10000, 7}, Case{29999, 14}, Case{30000, 20}, Case{990000, 20}}) {
    WorldLevel(3, c.exp, 0);
    EXPECT_EQ(hub::WorldLevel().WorldLevelPoolSilver(), c.silver) << c.exp;
  }
  // An id that names no row.
  WorldLevel(99, 50000, 0);
  // Under row 3 this pool would reach the cap; without a row there is no ratio to apply.
  EXPECT_EQ(hub::WorldLevel().WorldLevelPoolSilver(), 0);
  EXPECT_EQ(hub::WorldLevel().WorldLevelRoleLevel(), 0);
}

}  // namespace

}  // namespace world_level_mgr_test
