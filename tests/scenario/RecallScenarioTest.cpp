// Recall by ear: a returning player opens the calendar from the shortcut hub and joins recall;
// the recall panel names the opened first stage and then the locked second one, the first is
// started, which takes the role to the stage's map, where its dialogue tree is heard to the end;
// the stage's battle follows, is played by keys to its win, and the role is back on the first map.

#include <string>

#include "Scenario.h"

namespace recall_scenario_test {

namespace {

using namespace scenario;

class RecallScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(RecallScenarioTest, TheFirstStageIsStartedItsTreeHeardAndItsBattleWon) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(JoinFromCalendar("[speech] 冥想修炼,未完成剩余次数三")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 冥想修炼剩余冥想次数三。初入江湖,")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 。再战黑风,", 1)) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Left, "[speech] 。初入江湖,", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[RecallModule.Start] connection 1: stage 1 on map 27")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 27 loaded")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 那年你初到青石镇，在镇口遇见一位白发老者。",
                    "[speech] 老者笑道：让我看看你的身手。"}))
      << Transcripts();
  ASSERT_TRUE(GameLog("[RecallModule.Ready] connection 1: stage 1 fights battle 1801"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 白发老者摆开了架势。", "[speech] 战斗开始"})) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择目标：山贼")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 战斗胜利")) << Transcripts();
  ASSERT_TRUE(
      GameLog("[RecallModule.Ended] connection 1: stage 1 won, stage 2 opened, 2 recalls "
              "left"))
      << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 1 loaded")) << Transcripts();
  // Back on the first map the panel opens again at the stage the win opened.
  ASSERT_TRUE(Hear("[speech] 冥想修炼剩余冥想次数二。再战黑风,")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace recall_scenario_test
