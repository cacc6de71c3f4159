// A task boss by ear: a new role stands a few steps north of the mountain temple on the first
// map, where the task boss waits; walking south brings it into the boss's spot, a double tap
// fights the boss, and the battle is played by keys to its win, which opens the boss function
// with its spoken announcement. Back at the spot the boss's kill cool-down runs: a double tap
// there opens the cool-down panel, whose double tap buys the cool-down off, and the next double
// tap at the spot fights the boss again.

#include <string>

#include "Scenario.h"

namespace task_boss_scenario_test {

namespace {

using namespace scenario;

class TaskBossScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = -20.0f;
    setup.role.z = -16.5f;
    return setup;
  }
};

TEST_F(TaskBossScenarioTest, ATaskBossIsFoughtAtItsSpotAndItsCoolDownIsHeardThere) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(HushTheLogin()) << Transcripts();
  ASSERT_TRUE(PressUntil("s", "[speech] 山神庙前，黑风寨主在此等候")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TaskBossModule.Fight] connection 1: role 10001 fights boss 1 at spot 104"))
      << Transcripts();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 请选择目标：黑风寨主")) << Transcripts();
    Keys(key::Enter);
  }
  ASSERT_TRUE(Hear("[speech] 战斗胜利。获得")) << Transcripts();
  // The first win over the boss opens the boss function, whose opening the client announces:
  // text 4601 and the content of the function's row.
  ASSERT_TRUE(GameLog("battle 1101 opens function 41 to role 10001")) << Transcripts();
  ASSERT_TRUE(GameLog("boss 1 beaten by role 10001, 600 s of cool-down")) << Transcripts();
  ASSERT_TRUE(GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left")) << Transcripts();
  ASSERT_TRUE(
      Hear("[speech] 新功能开启：首领挑战功能开启了，可以在江湖首领活动里查看各个任务的首领"))
      << Transcripts();
  // Back at the spot the cool-down runs: the double tap asks for no fight but opens the
  // cool-down panel, which speaks the seconds left (ten minutes less the time since the win)
  // and the price, 50 gold. The announcement holds the role until it has been spoken, so the
  // presses before its end are dropped.
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 首领冷却中，还需")) << Transcripts();
  ASSERT_NE(Heard().find("秒，花费五十元宝可以立即挑战"), std::string::npos) << Heard();
  // Its double tap buys the cool-down off with the new role's 50 gold.
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("the cool-down of boss 1 bought off by role 10001")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 冷却已解除，现在可以挑战首领了")) << Transcripts();
  // The panel closes with that line; a double tap at the spot fights the boss again.
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 黑风寨主从山神庙里走了出来")) << Transcripts();
  ASSERT_TRUE(GameLog("[TaskBossModule.Fight] connection 1: role 10001 fights boss 1 at spot 104"))
      << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace task_boss_scenario_test
