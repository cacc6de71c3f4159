// The achievements by ear: a returning role at a level where the achievements are open opens
// the main menu, the role panel and its achievement entry. The panel's first page offers the
// rewards to claim; the list names the sample role's finished achievement, whose detail page
// tells its description and claims its reward: the game server gives it, the panel reads it out
// and, with nothing left to claim, says so and returns to its first page. The list of
// unfinished achievements names the other one; then back out to the role panel and the main
// menu.

#include <chrono>

#include "Scenario.h"

namespace achieve_scenario_test {

namespace {

using namespace scenario;

class AchieveScenarioTest : public Scenario {
 protected:
  // world.json opens the achievements (function 38) at level 30.
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 30;
    return setup;
  }
};

TEST_F(AchieveScenarioTest, TheFinishedAchievementIsDescribedAndItsRewardClaimed) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  // The main menu's role category (past the reminders), the role panel.
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 角色")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 角色菜单角色属性")) << Transcripts();
  // Along the role panel's entries (which entries stand before it follows the functions open
  // at the role's level) to the achievements.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 成就")) << Transcripts();
  Keys(key::Enter);

  // The first page: the rewards to claim, then the achievements not finished.
  ASSERT_TRUE(Hear("[speech] 成就，可领奖的成就")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 成就列表江湖新篇，可领奖。")) << Transcripts();
  // Its details: the claim first, then the description.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 领取奖励:")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 成就描述:完成第一章主线任务")) << Transcripts();
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 领取奖励:")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      GameLog("[AchieveModule.Claim] connection 1: reward of achievement 2 by role "
              "10001: copper 200, exp 50"))
      << Transcripts();
  // The reward read out; nothing is left to claim: back to the first page.
  ASSERT_TRUE(Hear("[speech] 获得,二百铜钱,五十经验。")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 暂无可领奖的成就")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 成就，可领奖的成就")) << Transcripts();

  // The unfinished one.
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 未完成的成就")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 成就列表小有所成，未完成。")) << Transcripts();

  // Out of the panel to the role panel's achievement entry, and to the main menu.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 成就，可领奖的成就")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 角色菜单成就")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 主菜单")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace achieve_scenario_test
