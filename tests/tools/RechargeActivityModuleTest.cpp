// The local game server's recharge reward activities: the sums of the credited purchases, which
// every activity counts and tells and its grades are claimed by, kept past what an int32 holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/recharge/pay/RechargeMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRechargeActivityModule();
}

namespace recharge_activity_module_test {

namespace {

using namespace recharge::msg;
using moduletest::Find;
using moduletest::WriteFile;

constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();

class RechargeActivityModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("recharge_activity_module_test_");
    const std::filesystem::path world = root / "world";
    const std::filesystem::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "Consts.json",
              R"({"PERMANENT_RECHARGE_CFG_ID": 1, "BUY_FUND_NEED_MONTHCARD_LEVEL_ID": 1})");
    // Every activity's one grade asks for the highest int32 of hundredths.
    WriteFile(tables / "AccumulateRechargeCfg.json", R"([
      {"activityId": 1, "whichGrade": [{"rechargeNumber": 2147483647, "dropId": 7}]},
      {"activityId": 2, "whichGrade": [{"rechargeNumber": 2147483647, "dropId": 7}]}])");
    WriteFile(tables / "EverydayRechargeCfg.json", R"([
      {"activityId": 1,
       "whichDay": [{"day": 1, "reward": [{"rechargeNumber": 2147483647, "dropId": 7}]}]}])");
    WriteFile(tables / "DropMainCfg.json", R"([{"id": 7, "silver": 50}])");
    WriteFile(tables / "FundCfg.json", "[]");
    InstallModules(world, {&tools::MakeRechargeActivityModule},
                   [this](moduletest::StoredCore& k) { k.KeepsPurses(purse); });
  }
  // Every activity's told sum after one credited purchase.
  std::vector<std::int32_t> Buy(std::int32_t paid) {
    core->sent.clear();
    core->Recharged(c, *core->role, paid);
    return {Find<SAddNewPermanentRecharge>(core->sent)->rechargeNumber,
            Find<SAddNewTodayRecharge>(core->sent)->rechargeNumber,
            Find<SAddNewStageRecharge>(core->sent)->rechargeNumber};
  }

  moduletest::Purse purse;
};

TEST_F(RechargeActivityModuleTest, SumsPastAnInt32AreKeptToldAtTheirTopAndStillClaimed) {
  using Sums = std::vector<std::int32_t>;
  EXPECT_EQ(Buy(kTop - 100), (Sums{kTop - 100, kTop - 100, kTop - 100}));
  // The next purchase takes every sum past an int32: the messages tell the top.
  EXPECT_EQ(Buy(6800), (Sums{kTop, kTop, kTop}));
  EXPECT_EQ(Buy(kTop), (Sums{kTop, kTop, kTop}));
  // Stored whole: the highest int32 twice and 6700 more.
  EXPECT_NE(core->Stored().find("4294973994"), std::string::npos) << core->Stored();

  // Each grade is reached.
  CGetPermanentRechargeReward permanent;
  permanent.activityId = 1;
  CGetTodayRechargeReward today;
  today.activityId = 1;
  CGetStageRechargeReward stage;
  stage.activityId = 2;
  EXPECT_NE(Find<SGetPermanentRechargeReward>(Ask(permanent)), nullptr);
  EXPECT_NE(Find<SGetTodayRechargeReward>(Ask(today)), nullptr);
  EXPECT_NE(Find<SGetStageRechargeReward>(Ask(stage)), nullptr);
  EXPECT_FALSE(core->Logged("not reached"));

  // And the login tells the top too.
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  ASSERT_NE(Find<SPermanentRecharge>(core->sent), nullptr);
  EXPECT_EQ(Find<SPermanentRecharge>(core->sent)->rechargeNumber, kTop);
  EXPECT_EQ(Find<STodayRecharge>(core->sent)->rechargeNumber, kTop);
  EXPECT_EQ(Find<SStageRecharge>(core->sent)->rechargeNumber, kTop);
}

// A grade claimed and the silver it pays are one write: no file holds the grade taken and unpaid.
TEST_F(RechargeActivityModuleTest, AGradeClaimedAndItsSilverAreOneWrite) {
  Buy(kTop);
  purse.store = core.get();
  const auto show = [this] {
    return "silver " + std::to_string(purse.held[1]) + ", taken " +
           WrittenRole("u").at("rechargeactivity").at("permanentGot").dump();
  };
  CGetPermanentRechargeReward permanent;
  permanent.activityId = 1;
  EXPECT_EQ(Writes(show, [&] { Ask(permanent); }),
            std::vector<std::string>{"silver 50, taken [0]"});
}

}  // namespace

}  // namespace recharge_activity_module_test
