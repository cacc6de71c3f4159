// The road to an NPC on another map, by voice: a returning player on the first map opens the
// main menu's activities and chooses the seek of the dream activity's NPC, the woodcutter in
// the bamboo grove. The navigation says where it leads, walks the role to the road's spot,
// teleports it to the grove (the game server moves the role), walks it to the woodcutter, who
// patrols there, and says the role has arrived.

#include <chrono>
#include <string>

#include "Scenario.h"

namespace navigation_scenario_test {

namespace {

using namespace scenario;

class NavigationScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(NavigationScenarioTest, TheSeekEntryLeadsTheRoleAcrossTheRoadToTheNpcOnTheSecondMap) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  // The categories: the reminders (the sample role has a better weapon waiting in its bag), the
  // role, its improvement, the activities; the activities' entries: the daily ones, the tasks,
  // then the seek.
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 角色")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 提升")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 活动")) << Transcripts();
  Keys(key::Enter);
  // The daily activities come first (the sample opens the faction), then the tasks, the
  // leisure games (the map games are open) and the seek.
  ASSERT_TRUE(Hear("[speech] 活动:日常活动")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 任务", 3)) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 梦境寻访", 2)) << Transcripts();
  Keys(key::Enter);

  // The navigation starts and names its target (the main menu closes for it, saying nothing on
  // its way out); the role walks to the road and is teleported.
  ASSERT_TRUE(Hear("[speech] 开始自动导航，目标是竹林的樵夫")) << Transcripts();
  // The walk's first line cuts at most the entry's own: the panels said nothing in between.
  EXPECT_TRUE(CutAtMost("梦境寻访"));
  ASSERT_TRUE(Hear("[speech:more] 即将传送")) << Transcripts();
  ASSERT_TRUE(GameLog("[WorldModule.Teleport] connection 1: spot 101 takes role 10001 to map 2"))
      << Transcripts();
  ASSERT_TRUE(GameLog("map 2 loaded")) << Transcripts();
  ASSERT_TRUE(Hear("[speech:more] 来到")) << Transcripts();  // the navigation's map line
  EXPECT_NE(Heard().find("竹林。"), std::string::npos) << Heard();
  // The woodcutter reached: the arrival line.
  ASSERT_TRUE(Hear("[speech:more] 已到达目的地")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace navigation_scenario_test
