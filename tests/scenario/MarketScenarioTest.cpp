// The market by ear: a returning player of the market's level opens the market from the main
// menu's trade category and is moved to the market map. He walks the menus to the ores, hears a
// commodity's price and trend, buys two (the game server takes the silver and gives the goods,
// and the purchase is told with the silver spent and the amount), then sells one of the bag's
// herbs from the sell list and hears the silver it brought.

#include <string>

#include "Scenario.h"

namespace {

using namespace scenario;

class MarketScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 30;
    setup.role.silver = 5000;
    return setup;
  }
};

TEST_F(MarketScenarioTest, AReturningPlayerBuysOreAndSellsAHerb) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 交易")) << Transcripts();
  Keys(key::Enter);
  // The trade level's first entry is heard before the steps, or each step would take the line
  // of the one before and the double tap would land past the market.
  ASSERT_TRUE(Hear("[speech] 交易:充值")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 市场")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MarketModule.Enter]")) << Transcripts() << ReadFile(Data() / "log.txt");
  // The market map has loaded: the operation menu.
  ASSERT_TRUE(Hear("[speech] 市场菜单行情")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 购买")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 购买菜单药材")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 矿石")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 矿石分类，石料")) << Transcripts();
  Keys(key::Enter);
  // The first ore with its prices in silver, its rating and today's move.
  ASSERT_TRUE(Hear("[speech] 商品列表，左右滑动选择商品，强化石,买价")) << Transcripts();
  EXPECT_NE(Heard().find("银两"), std::string::npos) << Heard();
  EXPECT_NE(Heard().find("今日"), std::string::npos) << Heard();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 交易界面，左右滑动选择数量，双击确认，购买一个")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 购买二个")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MarketModule.Buy]")) << Transcripts();
  ASSERT_TRUE(Hear("银两，购买了二块强化石")) << Transcripts();
  // Back in the list, then to the operation menu and the sell list: the herbs.
  ASSERT_TRUE(Hear("[speech] 商品列表，左右滑动选择商品，强化石")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 矿石分类，石料")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 购买菜单药材")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 市场菜单行情")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 出售")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(StepUntil(key::Right, "草药,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 交易界面，左右滑动选择数量，双击确认，出售一个,八十银两"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MarketModule.Sell] connection 1: commodity 1 x 1: sold")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 获得八十银两，出售了一株草药")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace
