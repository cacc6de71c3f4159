// The melody game by ear: a role beside the musician in the town double-taps him, chooses the
// melody, arrives on the melody map and hears the menu; it practises (the count-in, the tune,
// then the practice's score and the menu again), then plays once for a score, its place and its
// reward, after which it is back in the town.

#include <string>

#include "Scenario.h"

namespace melody_scenario_test {

namespace {

using namespace scenario;

class MelodyScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = -30.0f;
    setup.role.z = -29.0f;
    return setup;
  }
};

TEST_F(MelodyScenarioTest, ARolePractisesThenPlaysTheTuneAndIsBackInTheTown) {
  ASSERT_TRUE(Hear("[speech] 这里有乐师，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 与乐师交谈中", "寻觅知音"})) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MelodyModule.Enter] connection 1: to the melody map")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 寻觅知音活动介绍。")) << Transcripts();

  // A practice: no tap, so no point; the menu comes back at its introduction.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 练习演奏。", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MelodyModule.Practice] connection 1: 0 taps, score 0")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 练习结束，得分零。", "[speech] 寻觅知音活动介绍。"})) << Transcripts();

  // The day's play: score, place and reward, then the way back.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 开始演奏。", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MelodyModule.Finish] connection 1: score 0, place 13")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 演奏结束，得分零，排名第十三。")) << Transcripts();
  EXPECT_NE(Heard().find("获得,一百银子"), std::string::npos) << Heard();
  // Back in the town, beside the musician again.
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 1 loaded")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 这里有乐师，双击屏幕与其交谈")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace melody_scenario_test
