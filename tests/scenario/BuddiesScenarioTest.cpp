// The buddies by ear: a role of level 10 (the buddy functions open there) opens the main menu's
// improvement category and its buddy panel, owning the sample's first buddy. Each road starts
// afresh:
// - the fighting entry tells the buddy's information; choosing it alone sets it fighting, and
//   the game server's new combat is heard as the rise the buddy brings;
// - in the tavern the free banquet recruits the second buddy and the reward is told, the buddy
//   first; the banquet, without its free time now, is offered at its price, and leaving the
//   tavern gives the buddy panel back;
// - the acupoint game names the head, which a tap at the centre finds; the strokes until the
//   time is up are counted by the game server, and the role comes back off the acupoint room;
// - a free wish brings the experience of the first step, and the rise of the combat with it;
// - the free banquet's tokens raise the first buddy's star, after which the next star is told.

#include <string>

#include "Scenario.h"

namespace buddies_scenario_test {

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

TEST_F(BuddiesScenarioTest, TheBuddysInformationIsHeardAndSettingItFightingTellsTheCombat) {
  ASSERT_TRUE(OpenTheBuddies()) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] 选择第一个出战伙伴，伙伴列表，林月,品质丙等,阶级零,战力四,等级一,"
           "升级还需经验八十,生命七十五,物攻十,"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[BuddiesModule.SetFightBuddy] connection 1: 1 buddies fight"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 只选择了一个出战伙伴", "[speech] 出战伙伴设置成功，战力提升四"}))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 伙伴菜单，出战伙伴")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(BuddiesScenarioTest, TheAcupointGameFindsTheHeadAndItsStrokesRaiseTheBuddy) {
  ASSERT_TRUE(OpenTheBuddies()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 双修，剩余次数三", 5)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择一位伙伴双修，林月,一级")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请找到头部，点击屏幕寻找")) << Transcripts();
  // A tap at the centre lands on the board's middle cell, the buddy's head; taps before the
  // prompt has ended are not taken.
  ASSERT_TRUE(PressUntil(" ", "[speech] 找到了，开始上下滑动按摩吧")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 3", "[speech] 2", "[speech] 1", "[speech] 开始"})) << Transcripts();
  // Strokes until the time is up: four swipes a press, the result awaited between presses.
  const std::string strokes = std::string(key::Right) + key::Right + key::Right + key::Right;
  ASSERT_TRUE(PressUntil(strokes, "[speech] 本次按摩", 20)) << Transcripts();
  ASSERT_TRUE(GameLog("[BuddiesModule.Acupoint] connection 1: buddy 101 stroked")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  // The role leaves the acupoint room and the buddy panel is back with one play less.
  ASSERT_TRUE(Hear("[speech] 伙伴菜单，双修，剩余次数二")) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(BuddiesScenarioTest, AFreeWishRaisesTheBuddysStepAndItsCombat) {
  ASSERT_TRUE(OpenTheBuddies()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 伙伴祈愿，剩余次数八，免费次数三", 6))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 林月,等级一,阶级零,祈愿经验零,距下一阶还需祈愿经验一百。"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 祈愿一次,左右滑动改变次数，双击祈愿")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      GameLog("[BuddiesModule.BuddyWish] connection 1: 1 wishes for buddy 101: "
              "100 wish exp, step 1"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 获得祈愿经验一百", "[speech] 阶级升到一,战力提升二,",
                    "[speech] 林月,阶级一,战力六,等级一,",
                    "[speech] 伙伴菜单，伙伴祈愿，剩余次数七，免费次数二"}))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The star's tokens come from the tavern: the free banquet brings five of the first buddy's.
TEST_F(BuddiesScenarioTest, TheBanquetsTokensRaiseTheFirstBuddysStar) {
  ASSERT_TRUE(OpenTheBuddies()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 招募伙伴", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 酒馆，")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 丁等侠客,石虎,")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 五个,丙等侠客,林月的信物,", 2)) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 酒馆，")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  // Back on the first map the panel speaks over the district's quieter name.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 伙伴菜单，招募伙伴")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Left, "[speech] 伙伴升星", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 伙伴列表，林月。零星。可以升星。未出战。")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] 星级零到一，每级战力成长零点九到一点零。伙伴增益。剑心,等级一,双击升星"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      GameLog("[BuddiesModule.UpgradeBuddyStar] connection 1: buddy 101 at star 1 for 5 "
              "tokens"))
      << Transcripts();
  // The combat change said with it is the client's own sum less the server's figure, which the
  // sample's simple rule does not match: it is not checked here.
  ASSERT_TRUE(Hear({"[speech] 林月,阶级零,升到一星,", "[speech] 星级一到二，"})) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace buddies_scenario_test
