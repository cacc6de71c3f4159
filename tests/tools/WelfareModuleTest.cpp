// The local game server's welfare module: the day's sign-in told once per login at the first map
// entry as it is (not yet taken, then given), the accumulated cost's period in the zone the
// client reads it in, and nothing kept of a connection that has ended.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/game_server/GameCore.h"
#include "features/recharge/notice/NotificationMsg.h"
#include "features/recharge/welfare/AccCostMsg.h"
#include "features/recharge/welfare/OnlineTimeMsg.h"
#include "features/recharge/welfare/SignMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeWelfareModule();
}

namespace welfare_module_test {

namespace {

namespace fs = std::filesystem;
using moduletest::WriteFile;

class WelfareModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("welfare_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "EveryDaySignCfg.json", R"([{"id": 1, "replenishGold": 20,
      "fullRewardId": 0, "dropIds": [0, 0, 0, 0, 0, 0, 0]}])");
    WriteFile(tables / "AccCostCfg.json", R"([{"id": 1, "type": 0, "itemCfgId": [],
      "accCostList": [{"costNum": 100, "dropMainCfgId": 0}]}])");
    WriteFile(tables / "TimeTaskCfg.json",
              R"([{"id": 1, "tasks": [{"onlineTime": 1, "dropId": 0}]}])");
    InstallModules(world, {&tools::MakeWelfareModule});
  }
  // The notifications the entries of a map send, by their message.
  std::vector<std::string> NotesOfEntry() {
    core->sent.clear();
    core->MapEntered(c, *core->role, 1);
    std::vector<std::string> notes;
    for (const auto& m : core->sent)
      if (const auto* n = dynamic_cast<const notification::msg::SNotification*>(m.get()))
        notes.push_back(n->notification.message);
    return notes;
  }
  void LogIn() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
  }
};

using Notes = std::vector<std::string>;

// A make-up sign-in's gold, the day signed and the day's silver are one write.
TEST_F(WelfareModuleTest, ASignInItsGoldAndItsSilverAreOneWrite) {
  WriteFile(root / "world" / "tables" / "EveryDaySignCfg.json",
            R"([{"id": 1, "replenishGold": 20, "fullRewardId": 0,
                 "dropIds": [5, 5, 5, 5, 5, 5, 5]}])");
  WriteFile(root / "world" / "tables" / "DropMainCfg.json", R"([{"id": 5, "silver": 30}])");
  modules.clear();
  moduletest::Purse purse;
  purse.held[2] = 50;
  InstallModules(root / "world", {&tools::MakeWelfareModule},
                 [&](moduletest::StoredCore& k) { k.KeepsPurses(purse); });
  purse.store = core.get();
  const auto show = [&] {
    return "gold " + std::to_string(purse.held[2]) + ", silver " + std::to_string(purse.held[1]) +
           ", signed " + WrittenRole("u").at("welfare").at("signedDays").dump();
  };
  sign::msg::CEveryDaySignReward makeUp;
  makeUp.rewardIndex = 0;
  EXPECT_EQ(Writes(show, [&] { Ask(makeUp); }),
            std::vector<std::string>{"gold 30, silver 30, signed [0]"});
}

TEST_F(WelfareModuleTest, TheFirstMapEntryTellsWhetherTodaysSignInIsTaken) {
  EXPECT_EQ(NotesOfEntry(), Notes{}) << "no login, nothing to tell";
  LogIn();
  EXPECT_EQ(NotesOfEntry(), Notes{"今日签到奖励尚未领取"});
  EXPECT_EQ(NotesOfEntry(), Notes{}) << "once per login";
  // Today is the third of the seven days.
  sign::msg::CEveryDaySignReward today;
  today.rewardIndex = 2;
  ASSERT_NE(moduletest::Find<sign::msg::SEveryDaySignReward>(Ask(today)), nullptr);
  LogIn();
  EXPECT_EQ(NotesOfEntry(), Notes{"今日签到奖励已经发放"});
}

TEST_F(WelfareModuleTest, AConnectionThatEndedLeavesNothingBehind) {
  // Logged in, a minute online (the first task's time), and gone before the map loaded.
  LogIn();
  now += 60;
  Closed(c);
  // Its id would find what was kept of it: the sign-in still to tell, the time of its login.
  EXPECT_EQ(NotesOfEntry(), Notes{});
  onlinetime::msg::COnlineTimeReward claim;
  claim.rewardIndex = 0;
  EXPECT_EQ(moduletest::Find<onlinetime::msg::SOnlineTimeReward>(Ask(claim)), nullptr);
  EXPECT_TRUE(core->Logged("refused: task 0 is not due"));
  // A login again counts from itself.
  LogIn();
  now += 60;
  EXPECT_NE(moduletest::Find<onlinetime::msg::SOnlineTimeReward>(Ask(claim)), nullptr);
}

TEST_F(WelfareModuleTest, TheAccumulatedCostsPeriodIsReadInTheServersZone) {
  now = 1798815900;  // 1 January 2027, 15:05 UTC
  LogIn();
  const auto* cost = moduletest::Find<acccost::msg::SAccCost>(core->sent);
  ASSERT_NE(cost, nullptr);
  // The client takes the zone off: a day before the clock to six days after.
  const auto day = std::int64_t{86400};
  const auto t = static_cast<std::int64_t>(now);
  EXPECT_EQ(Utils::GetOneTimeWithTimeZone(cost->startTime, false, false),
            Utils::GetOneTime(t - day, false, false));
  EXPECT_EQ(Utils::GetOneTimeWithTimeZone(cost->endTime, false, false),
            Utils::GetOneTime(t + 6 * day, false, false));
}

}  // namespace

}  // namespace welfare_module_test
