// The dream cards and masters by ear: the woodcutter of the grove, the sample's dream NPC, is
// talked to where he stands; his first service opens the dream cards, the first card's branch
// list is read and its first branch raised (the game server takes a herb and dream points);
// back in the world his second service opens the dream masters, and the first is raised.

#include <string>

#include "Scenario.h"

namespace {

using namespace scenario;

class DreamScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.mapCfgId = 2;
    setup.role.x = -5.0f;
    setup.role.z = 14.0f;
    return setup;
  }
  ::testing::AssertionResult OpenHisMenu() {
    if (auto hint = Hear("[speech] 这里有樵夫，双击屏幕与其交谈"); !hint) return hint;
    Keys(key::Enter);
    return Hear({"[speech] 与樵夫交谈中", "[speech] 梦境卡牌"});
  }
};

TEST_F(DreamScenarioTest, ABranchAndAMasterAreRaisedAtTheDreamNpc) {
  ASSERT_TRUE(OpenHisMenu()) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一页明月卡")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一页月华，等级零，")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[DreamModule.RaiseBranch] connection 1: card 1 branch 1: result 0, level 1"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 升级成功", "[speech] 月华，等级一，"})) << Transcripts();
  // Back to the cards, then every panel closes; the woodcutter is talked to again.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 明月卡")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(OpenHisMenu()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 周公", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一页周公甲，当前等级零，")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[DreamModule.RaiseMaster] connection 1: master 1: result 0, level 1"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 周公等级提升成功", "[speech] 周公甲，当前等级一，"}))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace
