// The veins by ear: a returning player whose role has reached the level where the veins open
// stands on the first map, opens the main menu's improvement category and its vein entry. The
// vein panel tells the first vein with its level, bonus and cost, then the next one; the first
// vein is raised (the game server takes a strengthening stone from the bag and adds the level),
// the result is heard and the list tells the vein one level up. Past the raise-all entry the
// break entry says no break is reached yet and at which level the next one comes; back out,
// the main menu is at the category's first entry.

#include <chrono>
#include <string>

#include "Scenario.h"

namespace vein_scenario_test {

namespace {

using namespace scenario;

class VeinScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 32;
    return setup;
  }
};

TEST_F(VeinScenarioTest, TheVeinPanelTellsTheVeinsAndRaisesOneForAStone) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(OpenMenu("[speech] 提升", "[speech] 提升:综合", 10)) << Transcripts();
  // The improvement entries the role has open at its level, up to the veins.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 经脉", 10)) << Transcripts();
  Keys(key::Enter);

  // The first vein: its level, what each level adds, what it adds now and what a level costs;
  // then the next vein.
  ASSERT_TRUE(Hear("[speech] 任脉，等级零，每级生命增加二十，当前生命增加零，升级消耗强化石"))
      << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 督脉，等级零，每级物攻增加四，当前物攻增加零，升级消耗强化石"))
      << Transcripts();
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 任脉，等级零")) << Transcripts();

  // Raised for one of the role's five stones: the server answers, the list tells the new level.
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ItemsModule.Take] connection 1: role 10001 gives up 1 kinds of items"))
      << Transcripts();
  ASSERT_TRUE(GameLog("[VeinModule.Up] connection 1: vein 2 by role 10001: level 1, break 0"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 经脉升级成功，生命增加二十")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 任脉，等级一，每级生命增加二十，当前生命增加二十，升级消耗强化石"))
      << Transcripts();

  // Past the seven veins and the raise-all entry: the break reward, none yet, the next at
  // vein level ten.
  for (int i = 0; i < 8; ++i) Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 突破奖励，尚未突破，下次突破需要经脉等级十")) << Transcripts();

  // Out of the panel: the main menu at the category's first entry.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 提升:综合")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace vein_scenario_test
