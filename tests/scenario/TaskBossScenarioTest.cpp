// A task boss by ear: a new role stands a few steps north of the mountain temple on the first
// map, where the task boss waits; walking south brings it into the boss's spot, a double tap
// fights the boss, and the battle is played by keys to its win. Back at the spot the boss's kill
// cool-down runs: a double tap there fights no more but asks for the cool-down panel.

#include <string>

#include "Scenario.h"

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
  // The first win over the boss opens the boss function, whose opening the client announces.
  ASSERT_TRUE(GameLog("battle 1101 opens function 41 to role 10001")) << Transcripts();
  ASSERT_TRUE(GameLog("boss 1 beaten by role 10001, 600 s of cool-down")) << Transcripts();
  ASSERT_TRUE(GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left")) << Transcripts();
  // Back at the spot the cool-down runs: the double tap asks for no fight but for the cool-down
  // panel, which this client does not have yet and says so. The panel, once there, speaks the
  // seconds left and the gold price instead (text 5431: ten minutes less the time since the
  // win, 50 gold), and its double tap buys the cool-down off with the new role's 50 gold.
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 双击挑战黑风寨主")) << Transcripts();
  ASSERT_TRUE(Hear("[speech:host] 此功能尚未开放")) << Transcripts();
  ASSERT_TRUE(Quit());
  const std::string log = ReadFile(Data() / "client.log");
  EXPECT_NE(log.find("[ViewManager.ShowView] BossCDPanel not available"), std::string::npos) << log;
}

}  // namespace
