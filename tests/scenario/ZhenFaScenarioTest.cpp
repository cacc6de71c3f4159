// The formations by ear: a returning player on the first map opens the main menu's improvement
// category, whose formation entry says no formation is in use, and opens the formation panel.
// It hears the sample's two formations with their levels and descriptions, chooses the first,
// puts it in use (the game server stores it) and hears the result; back in the main menu (at
// the category's first entry) the formation entry names the formation in use.

#include <chrono>
#include <string>

#include "Scenario.h"

namespace zhen_fa_scenario_test {

namespace {

using namespace scenario;

class ZhenFaScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(ZhenFaScenarioTest, TheFormationPanelListsTheFormationsAndPutsOneInUse) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  // Past the reminders (the sample role has a better weapon waiting in its bag) and the role.
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 角色")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 提升")) << Transcripts();
  Keys(key::Enter);
  // The improvement entries the sample role has open: the overview, the bag, the equipment,
  // then the formations.
  for (int i = 0; i < 3; ++i) Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 阵法：未启用阵法")) << Transcripts();
  Keys(key::Enter);

  // The formation list: each formation with its level and description, then how to play.
  ASSERT_TRUE(Hear("[speech] 天罡阵，等级一，攻守兼备，提升物攻")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 八卦阵，等级一，以守为攻，提升防御")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 阵法玩法说明")) << Transcripts();
  Keys(key::Left);
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 天罡阵，等级一")) << Transcripts();

  // The first formation's actions; the first puts it in use.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 启用阵法")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ZhenFaModule.Use] connection 1: formation 1 by role 10001: result 2"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 启用阵法成功，战斗力增加零")) << Transcripts();

  // Back to the list, out of the panel: the main menu's formation entry names the formation in
  // use.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 天罡阵，等级一")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 提升:综合")) << Transcripts();
  for (int i = 0; i < 3; ++i) Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 阵法：天罡阵")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace zhen_fa_scenario_test
