// The bag by ear: a new role on the first map opens the main menu's improvement category and
// its bag. It hears the categories with what each holds, opens the usable items and hears the
// first one's information, uses one of its three experience pills (the game server takes it and
// gives the experience) and hears the list again with two left. Back in the category menu it
// enters the equipment, where the better blade waiting in its bag is put on at once: the change
// is announced, the blade is named with its quality, and the rise of the combat power is heard.
// The bag's composition category opens the formula panel: the pill's formula is described with
// its herbs needed and held, one is made (the game server takes the herbs and gives the pill),
// and the panel says what was made.

#include <chrono>
#include <string>

#include "Scenario.h"

namespace bag_scenario_test {

namespace {

using namespace scenario;

class BagScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }

  // From the first map: the main menu, past the reminders and the role, the improvement
  // category's bag; its first tip.
  ::testing::AssertionResult OpenTheBag() {
    if (auto heard = Hear("你现在位于青石镇"); !heard) return heard;
    if (auto menu = PressUntil("l", "[speech] 主菜单"); !menu) return menu;
    const char* steps[][2] = {{key::Right, "[speech] 角色"},
                              {key::Right, "[speech] 提升"},
                              {key::Enter, "[speech] 提升:综合"},
                              {key::Right, "[speech] 背包"}};
    for (const auto& [k, line] : steps) {
      Keys(k);
      if (auto heard = Hear(line); !heard) return heard;
    }
    Keys(key::Enter);
    return Hear("[speech] 背包，左右滑动选择分类，双击打开，装备,二件");
  }
};

TEST_F(BagScenarioTest, TheBagTellsItsThingsUsesAPillAndPutsOnTheBetterBlade) {
  // The category menu: the equipment (two pieces not worn), the gems (one kind, two of them),
  // the upgrade stones, the forging herbs, then the usable items (two kinds, four in all).
  ASSERT_TRUE(OpenTheBag()) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 宝石,共一种，二颗")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 升级材料,共一种，五块")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 锻造材料,共一种，四株")) << Transcripts();
  for (int i = 0; i < 4; ++i) Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 可使用道具,共二种，四个")) << Transcripts();

  // The usable items: the first one's information, then the use of one of three.
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] 可使用道具，左右滑动选择，经验丹,拥有三,服用后获得一百点经验,双击操作"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 左右滑动加减数量，双击确认使用数量一")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 操作，左右滑动选择，双击确认，使用")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ItemsModule.Use]")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 使用了经验丹。")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 可使用道具，左右滑动选择，经验丹,拥有二")) << Transcripts();

  // Back to the categories, into the equipment: the better blade is put on at once.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 背包，左右滑动选择分类，双击打开，装备,二件")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 正在换上更好的装备")) << Transcripts();
  ASSERT_TRUE(GameLog("[ItemsModule.AutoChange]")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 精钢刀,资质:六,换装成功,战力提升三十")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 装备，左右滑动选择，双击确认，装备列表")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(BagScenarioTest, TheCompositionCategoryMakesAPillFromTheHerbs) {
  ASSERT_TRUE(OpenTheBag()) << Transcripts();
  for (int i = 0; i < 8; ++i) Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 合成,")) << Transcripts();
  Keys(key::Enter);
  // The formula panel: the pill's formula, two herbs needed, four held.
  ASSERT_TRUE(Hear("[speech] 合成配方，左右滑动选择配方，经验丹配方,")) << Transcripts();
  EXPECT_NE(Heard().find("草药"), std::string::npos) << Heard();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 当前数量一份")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ItemsModule.Compose]")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 合成成功，获得")) << Transcripts();
  EXPECT_NE(Heard().find("经验丹"), std::string::npos) << Heard();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// A returning player of the market's level: the bag enters the market, tells the herb's price
// (the sample's herb has a fixed price, so the line is the same at every hour) and sells one
// for silver to the game server, which takes the herb and pays (from the herb's operations: the
// herb is traded in the trading house too).
class BagMarketScenarioTest : public BagScenarioTest {
 protected:
  Setup Scene() const override {
    Setup setup = BagScenarioTest::Scene();
    setup.role.level = 30;
    return setup;
  }
};

TEST_F(BagMarketScenarioTest, AHerbIsSoldAtTheMarketForSilver) {
  ASSERT_TRUE(OpenTheBag()) << Transcripts();
  ASSERT_TRUE(GameLog("[MarketModule.Enter]")) << Transcripts();
  for (int i = 0; i < 3; ++i) Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 锻造材料,共一种，四株")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 锻造材料，左右滑动选择，草药。拥有四。售价八十银两")) << Transcripts();
  // The herb is traded in the trading house too: its operations offer the market's sale first.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 操作，左右滑动选择，双击确认，出售")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 出售，草药,数量一,售价八十银两,左右滑动加减数量，双击确认"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MarketModule.Sell] connection 1: commodity 1 x 1: sold")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 出售成功，获得八十银两")) << Transcripts();
  ASSERT_TRUE(Hear("草药。拥有三。")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace bag_scenario_test
