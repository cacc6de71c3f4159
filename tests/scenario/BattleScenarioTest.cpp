// A battle by ear: the role stands a few steps north of the mountain road, where bandits wait;
// walking south brings it into the battle spot, a double tap starts the battle, the player
// chooses a trick and a target by keys in each round, hears the blows and the result, and is
// back on the first map afterwards.

#include "Scenario.h"

namespace {

class BattleScenarioTest : public scenario::Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 2.5f;
    setup.role.z = -6.5f;
    return setup;
  }
};

TEST_F(BattleScenarioTest, ABattleSpotIsFoughtByKeysAndThePlayerIsBackOnTheMap) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  bool heard = false;
  for (int i = 0; i < 30 && !heard; ++i) {
    Keys("s");
    heard = Hear("[speech] 山路口，有山贼拦路", std::chrono::seconds(2));
  }
  ASSERT_TRUE(heard) << Transcripts();
  Keys(scenario::key::Enter);
  ASSERT_TRUE(Hear("[speech] 双击迎战山贼"));
  ASSERT_TRUE(GameLog("[BattleModule.StartSpotBattle] connection 1: spot 103 starts battle 1"));
  ASSERT_TRUE(Hear("[speech] 山路上窜出两个山贼")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 战斗开始")) << Transcripts();
  // Three rounds: each opens the trick menu; a double tap takes the trick, another the target.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(Hear("请选择招式")) << Transcripts();
    Keys(scenario::key::Enter);
    ASSERT_TRUE(Hear("请选择目标")) << Transcripts();
    Keys(scenario::key::Enter);
  }
  ASSERT_TRUE(GameLog("[BattleModule.Finish] connection 1: battle 1 won in round 3"));
  ASSERT_TRUE(Hear("[speech] 战斗胜利")) << Transcripts();
  ASSERT_TRUE(GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace
