// The buddies by ear: a role of level 10 (the buddy functions open there) opens the main menu's
// improvement category and its buddy panel. In the tavern the free banquet is held: the game
// server recruits the second buddy and the reward is told, the buddy first; the banquet, now
// without its free time, is offered again at its price, and leaving the tavern gives the buddy
// panel back.

#include <string>

#include "Scenario.h"

namespace {

using namespace scenario;

class BuddiesScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 10;
    return setup;
  }

  // From the first map: the main menu, its improvement category, the buddy panel.
  ::testing::AssertionResult OpenTheBuddies() {
    if (auto heard = Hear("你现在位于青石镇"); !heard) return heard;
    if (auto menu = PressUntil("l", "[speech] 主菜单"); !menu) return menu;
    if (auto improve = StepUntil(key::Right, "[speech] 提升", 5); !improve) return improve;
    Keys(key::Enter);
    if (auto heard = Hear("[speech] 提升:综合"); !heard) return heard;
    if (auto buddy = StepUntil(key::Right, "[speech] 伙伴", 8); !buddy) return buddy;
    Keys(key::Enter);
    return Hear("[speech] 伙伴菜单，出战伙伴");
  }
};

TEST_F(BuddiesScenarioTest, TheFreeBanquetRecruitsABuddyAndTheTavernGivesThePanelBack) {
  ASSERT_TRUE(OpenTheBuddies()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 招募伙伴", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] 酒馆，左右滑动选择宴席，双击举办，向上滑动离开酒馆,粗茶淡饭,"
           "每次必得普通宴席,赠送一次双修,剩余免费次数一次"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[BuddiesModule.Party] connection 1: banquet 1 held free: 2 rewards"))
      << Transcripts();
  ASSERT_TRUE(
      Hear({"[speech] 普通宴席开始了", "[speech] 恭喜获得一位侠客", "[speech] 丁等侠客,石虎,"}))
      << Transcripts();
  // The reward's last entry holds the banquet again, at its price now.
  ASSERT_TRUE(
      StepUntil(key::Right, "[speech] 继续举办,粗茶淡饭,普通宴席,赠送一次双修,举办需要一百", 3))
      << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(
      Hear("[speech] 酒馆，左右滑动选择宴席，双击举办，向上滑动离开酒馆,粗茶淡饭,"
           "每次必得普通宴席,赠送一次双修,举办需要一百"))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  // Back on the first map the panel speaks over the district's quieter name.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 伙伴菜单，招募伙伴")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace
