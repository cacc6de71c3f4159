// The team contest by ear, against the local game server's contest module. A role that never
// took part gets no join reward at its login. From the town's market the activity calendar's
// running contest (listed from level 34, where the contest opens) walks the role to the
// contest's official, whose one service opens the contest: it names the season the server sent,
// refuses to match a player without a team, and reads the join reward as not reached.
// A leader's road: a role of four wins stands beside the contest's official in the town, makes
// a team of its own from the main menu, opens the contest at the official, matches, wins the
// contest battle against the sample team by keys and hears its fifth win's reward.

#include <string>

#include "Scenario.h"

namespace contest_scenario_test {

namespace {

using namespace scenario;

class ContestScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 34;  // the contest and the teams open at 34 in the sample world
    return setup;
  }
  // Beside the official: his one service opens the contest, which names its season.
  ::testing::AssertionResult OpenTheContest() {
    if (auto talk = PressUntil(key::Enter, "[speech] 与赛事官交谈中"); !talk) return talk;
    if (auto service = Hear("[speech] 团队赛"); !service) return service;
    Keys(key::Enter);
    return Hear("本赛季从二月一日八时到三月一日零时，匹配");
  }
};

TEST_F(ContestScenarioTest, TheSeasonIsNamedMatchingNeedsATeamAndNoJoinRewardComesUnearned) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(JoinFromCalendar("团队赛,进行中", 16, "[speech] 寻路参加")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 开始自动导航，目标是青石镇的赛事官", "[speech:more] 已到达目的地",
                    "[speech] 这里有赛事官，双击屏幕与其交谈"}))
      << Transcripts();
  ASSERT_TRUE(OpenTheContest()) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你没有队伍")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 奖励", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 奖励，参赛奖励，参赛一次，未达成")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("本赛季从二月一日八时到三月一日零时，匹配")) << Transcripts();
  for (const std::string& line : Client().Lines())
    EXPECT_EQ(line.find("参赛奖励，参赛一次，获得"), std::string::npos) << Transcripts();
}

class ContestLeaderScenarioTest : public ContestScenarioTest {
 protected:
  Setup Scene() const override {
    Setup setup = ContestScenarioTest::Scene();
    setup.role.x = 0.0f;
    setup.role.z = 29.0f;
    setup.role.sections =
        R"(, "contest": {"joinTimes": 4, "winTimes": 4, "point": 1100, "joinRewarded": true})";
    return setup;
  }
};

TEST_F(ContestLeaderScenarioTest, ALeaderOpensTheContestAtItsOfficialMatchesWinsAndHearsTheReward) {
  ASSERT_TRUE(Hear("[speech] 这里有赛事官，双击屏幕与其交谈")) << Transcripts();
  // A team of one: its creator leads it.
  ASSERT_TRUE(CreateTeam()) << Transcripts();
  ASSERT_TRUE(GameLog("[TeamModule.CreateTeam] connection 1: role 10001 leads team 1"))
      << Transcripts();
  Keys(key::Home);

  ASSERT_TRUE(OpenTheContest()) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ContestModule.Match] connection 1: matched at once")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 对面的队伍已经列阵以待。", "[speech] 请选择招式：劈砍"}))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择目标：山贼")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 战斗胜利")) << Transcripts();
  ASSERT_TRUE(GameLog("[ContestModule.Ended] connection 1: won, 5 wins, 1125 points"))
      << Transcripts();
  ASSERT_TRUE(GameLog("[ContestModule.Ended] connection 1: win reward at 5 wins")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 胜场奖励，胜利五场，获得,二百铜钱。")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace contest_scenario_test
