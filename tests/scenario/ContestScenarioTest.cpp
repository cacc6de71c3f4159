// The team contest by ear, against the local game server's contest module. A role that never
// took part gets no join reward at its login. The contest panel is opened by name (--open-panel,
// in place of the contest's NPC): it names the season the server sent, refuses to match a player
// without a team, and reads the join reward as not reached.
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
    setup.clientArgs = {"--headless", "--open-panel", "TeamContestPanel"};
    return setup;
  }
};

TEST_F(ContestScenarioTest, TheSeasonIsNamedMatchingNeedsATeamAndNoJoinRewardComesUnearned) {
  ASSERT_TRUE(Hear("本赛季从二月一日八时到三月一日零时，匹配")) << Transcripts();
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

class ContestLeaderScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 34;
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

  // The official's one service opens the contest.
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 与赛事官交谈中")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 团队赛")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("本赛季从二月一日八时到三月一日零时，匹配")) << Transcripts();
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
