// The hot spring by ear: a returning player opens the calendar from the shortcut hub and joins
// the hot spring, which names the spring that fits the role's level with its free pits; in its
// pit list the sample role soaks in the first pit, which can be challenged, and the empty second
// is entered, which takes the role to the spring's map. There the sample role's invitation pops
// up and is accepted, and the instance map's menu leaves the spring: the interaction ends, the
// leaving is told with what the stay earned and the role is back on the first map.

#include <string>

#include "Scenario.h"

namespace spring_scenario_test {

namespace {

using namespace scenario;

class SpringScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(SpringScenarioTest, APitIsEnteredTheInvitationAcceptedAndTheSpringLeftWithTheReward) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(JoinFromCalendar("[speech] 温泉,进行中剩余奖励时间三十分钟")) << Transcripts();
  // Only the first of the two springs fits a role of level one.
  ASSERT_TRUE(Hear("[speech] 碧水温泉,空位二个")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 一号池位,白芷,可以挑战剩余挑战次数三")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 二号池位,空池位", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[SpringModule.Enter] connection 1: spring 1, pit 1")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 26 loaded")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 白芷邀请你一起泡温泉互动，双击接受，上滑忽略")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      GameLog("[SpringModule.Accept] connection 1: the interaction with the sample role "
              "begins"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 你接受了白芷的互动邀请，互动开始")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 副本菜单，角色列表")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 离开温泉", 9)) << Transcripts();
  Keys(key::Enter);
  // The stay's reward follows its whole minutes: a stay this short earns none.
  ASSERT_TRUE(Hear({"[speech] 你离开了温泉，互动结束", "[speech] 关闭所有界面", "[speech] 离开温泉,"}))
      << Transcripts();
  ASSERT_TRUE(GameLog("[SpringModule.Leave] connection 1: after")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 1 loaded")) << Transcripts();
  // The panels close once the role is back in the world, their notice after the stay's end.
  EXPECT_TRUE(NotCut("你离开了温泉"));
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace spring_scenario_test
