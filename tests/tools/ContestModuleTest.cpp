// The local game server's contest module on a world of the test's: a leader's matching starts the
// contest battle (a role in no team or a member who does not lead refused), and its end counts a
// join, a win or a loss with its points and record, and pays the reward of the win count the table
// names and, for the role's first contest battle, the join reward.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "net/ContestMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeContestModule();
}  // namespace tools

namespace contest_module_test {

namespace {

namespace fs = std::filesystem;
using namespace contest::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;

constexpr std::int32_t kContestBattle = 1901;

class ContestModuleTest : public moduletest::ModuleFixture {
 protected:
  // The modules over a stored role of the given wins and points, of two joins that earned the
  // join reward (or, with `newcomer`, a role that never took part).
  void Install(int wins, int points, bool newcomer = false) {
    root = moduletest::TestFolder("contest_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 10, "copper": 5}})");
    WriteFile(world / "tables" / "MapCfg.json",
              R"([{"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1}])");
    WriteFile(world / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(world / "tables" / "ContestCfg.json",
              R"([{"id": 1, "listWinTimesReward": [{"times": 5}, {"times": 8}]}])");
    WriteFile(root / "data" / "accounts.json",
              R"({"accounts": [{"userId": "a", "role": {"roleId": 10008, "name": "甲",
                 "pinyin": "jia3", "roleCfgId": 1, "mapCfgId": 1, "contest": {"joinTimes": )" +
                  std::string(newcomer ? "0" : "2") + R"(, "winTimes": )" + std::to_string(wins) +
                  R"(, "point": )" + std::to_string(points) + R"(, "joinRewarded": )" +
                  (newcomer ? "false" : "true") + R"(}}}], "nextRoleId": 10009})");
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeContestModule},
                   [this](moduletest::StoredCore& k) {
                     k.KeepsBattles(battles);
                     k.KeepsTeams(teams);
                   });
    role = core->StoredRole("a");
    ASSERT_NE(role, nullptr);
    c = tools::GameConnection{3, "a", 10008};
  }

  tools::GameRole* role = nullptr;
  moduletest::RecordingBattles battles;
  moduletest::PairingTeams teams;
};

}  // namespace

TEST_F(ContestModuleTest, AMatchStartsTheContestBattle) {
  Install(0, 1000);
  teams.teamId = 7;
  teams.members = {10008, 94001};
  EXPECT_EQ(moduletest::SentNames(Ask(CContestAutoMatch{})),
            (V{"SContestAutoMatch", "SContestAutoMatchSucceed"}));
  EXPECT_EQ(moduletest::Find<SContestAutoMatch>(core->sent)->result, SContestAutoMatch::Success);
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{kContestBattle}));
}

TEST_F(ContestModuleTest, OnlyATeamsLeaderMatches) {
  const struct {
    const char* who;
    std::int64_t teamId;
    std::vector<std::int64_t> members;  // leader first
    const char* why;
  } cases[] = {
      {"a role in no team", 0, {}, "the role stands in no team"},
      {"a member", 7, {94001, 10008}, "the role does not lead its team"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.who);
    Install(0, 1000);
    teams.teamId = k.teamId;
    teams.members = k.members;
    EXPECT_EQ(moduletest::SentNames(Ask(CContestAutoMatch{})), V{"SContestAutoMatch"});
    EXPECT_EQ(moduletest::Find<SContestAutoMatch>(core->sent)->result, SContestAutoMatch::NotOpen);
    EXPECT_TRUE(battles.started.empty());
    EXPECT_TRUE(core->Logged(std::string("[ContestModule.Match] connection 3: refused: ") + k.why));
    TearDown();
  }
}

TEST_F(ContestModuleTest, TheBattlesEndCountsItsJoinWinPointsRecordAndReward) {
  const struct {
    int wins, points;
    bool won;
    V sent;
    int joins, winsAfter, pointsAfter, delta;
  } cases[] = {
      // The fifth win is the table's first threshold: its copper is paid.
      {4, 1100, true,
       V{"SContestJoinTimesChanged", "SContestWinTimesChanged", "SContestPointChanged",
         "SContestAddRecord", "SContestWinTimesReward"},
       3, 5, 1125, 25},
      // A win between thresholds earns none.
      {5, 1100, true,
       V{"SContestJoinTimesChanged", "SContestWinTimesChanged", "SContestPointChanged",
         "SContestAddRecord"},
       3, 6, 1125, 25},
      // A loss takes its points, never below none.
      {4, 1100, false, V{"SContestJoinTimesChanged", "SContestPointChanged", "SContestAddRecord"},
       3, 4, 1085, -15},
      {4, 10, false, V{"SContestJoinTimesChanged", "SContestPointChanged", "SContestAddRecord"}, 3,
       4, 0, -10},
  };
  for (const auto& k : cases) {
    Install(k.wins, k.points);
    core->sent.clear();
    if (k.won)
      core->BattleWon(c, *role, kContestBattle, {});
    else
      core->BattleLost(c, *role, kContestBattle);
    // What the purse tells of the copper paid is not the contest's.
    V contest;
    for (const std::string& s : moduletest::SentNames(core->sent))
      if (s.rfind("SContest", 0) == 0) contest.push_back(s);
    EXPECT_EQ(contest, k.sent) << k.wins << " wins, won " << k.won;
    EXPECT_EQ(moduletest::Find<SContestJoinTimesChanged>(core->sent)->joinTimes, k.joins);
    EXPECT_EQ(moduletest::Find<SContestPointChanged>(core->sent)->point, k.pointsAfter);
    const auto* added = moduletest::Find<SContestAddRecord>(core->sent);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->record.win, k.won);
    EXPECT_EQ(added->record.deltaPoint, k.delta);
    ASSERT_EQ(added->record.listMember.size(), 1u);
    EXPECT_EQ(added->record.listMember[0].roleName, "甲");
    EXPECT_EQ(added->record.time, static_cast<std::int32_t>(core->UnixSeconds() + 28800));
    if (const auto* wins = moduletest::Find<SContestWinTimesChanged>(core->sent)) {
      EXPECT_EQ(wins->winTimes, k.winsAfter);
    }
    const auto* reward = moduletest::Find<SContestWinTimesReward>(core->sent);
    EXPECT_EQ(reward != nullptr, k.sent.back() == "SContestWinTimesReward") << k.wins;
    if (reward != nullptr) {
      EXPECT_EQ(reward->winTimes, 5);
      EXPECT_EQ(reward->dropInfo.mapDropInfo.at(1).copper, 200);
      EXPECT_EQ(core->RoleInfos().InfoOf(*role).copper, 205);
    }
    modules.clear();
    core.reset();
    battles = moduletest::RecordingBattles{};
  }
}

// The join reward is the reward of taking part: a role that never took part hears of none at
// its login and map entry; its first contest battle pays it, once.
TEST_F(ContestModuleTest, TheJoinRewardComesOnlyWithTheFirstContestBattle) {
  Install(0, 1000, true);
  core->sent.clear();
  core->RoleLoggedIn(c, *role);
  core->MapEntered(c, *role, 1);
  V contest;
  for (const std::string& name : moduletest::SentNames(core->sent))
    if (name.rfind("SContest", 0) == 0) contest.push_back(name);
  EXPECT_EQ(contest, (V{"SContest"})) << "no join reward for a contest it never took part in";

  for (int battle = 1; battle <= 2; ++battle) {
    SCOPED_TRACE(battle);
    core->sent.clear();
    core->BattleLost(c, *role, kContestBattle);
    const auto* reward = moduletest::Find<SContestJoinTimesReward>(core->sent);
    ASSERT_EQ(reward != nullptr, battle == 1);
    if (reward == nullptr) continue;
    EXPECT_EQ(reward->joinTimes, 1);
    EXPECT_EQ(reward->dropInfo.mapDropInfo.at(1).copper, 100);
    EXPECT_EQ(core->RoleInfos().InfoOf(*role).copper, 105);
  }
}

// A contest battle's end counts its join, win and points, marks the join reward paid and pays
// the copper of its rewards in one write: no file holds the reward marked and not paid, or the
// battle paid and not counted.
TEST_F(ContestModuleTest, ABattlesCountsAndItsRewardsAreOneWrite) {
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("a");
    const nlohmann::json& contest = role.at("contest");
    return "joins " + std::to_string(contest.value("joinTimes", 0)) + ", wins " +
           std::to_string(contest.value("winTimes", 0)) + ", join reward " +
           (contest.value("joinRewarded", false) ? "paid" : "owed") + ", copper " +
           std::to_string(role.at("info").value("copper", 0));
  };
  Install(4, 1100, true);
  EXPECT_EQ(Writes(show, [&] { core->BattleWon(c, *role, kContestBattle, {}); }),
            V{"joins 1, wins 5, join reward paid, copper 305"});
}

TEST_F(ContestModuleTest, AnotherBattleCountsNothing) {
  Install(4, 1100);
  core->sent.clear();
  core->BattleWon(c, *role, 1101, {});
  EXPECT_TRUE(core->sent.empty());
}

}  // namespace contest_module_test
