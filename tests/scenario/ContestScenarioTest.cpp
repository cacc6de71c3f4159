// The team contest by ear, against the local game server's contest module. The first entry of
// the map earns the join reward, whose pop-up waits its turn after the welcome and speaks it.
// The contest panel is then opened by name (--open-panel, in place of the contest's NPC): it
// names the season the server sent, refuses to match a player without a team, and reads the
// join reward as reached.

#include <string>

#include "Scenario.h"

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

TEST_F(ContestScenarioTest, TheSeasonIsNamedMatchingNeedsATeamAndTheJoinRewardIsHeard) {
  ASSERT_TRUE(GameLog("[ContestModule.Reward] connection 1: join reward at 1 joins"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 参赛奖励，参赛一次，获得,一百铜钱。")) << Transcripts();
  ASSERT_TRUE(Hear("本赛季从二月一日八时到三月一日零时，匹配")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你没有队伍")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 奖励", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 奖励，参赛奖励，参赛一次，已达成")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("本赛季从二月一日八时到三月一日零时，匹配")) << Transcripts();
}

}  // namespace
