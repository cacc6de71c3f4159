// The market by ear: a returning player of the market's level opens the market from the main
// menu's trade category and is moved to the market map. He walks the menus to the ores, hears a
// commodity's price and trend, buys two (the game server takes the silver and gives the goods,
// and the purchase is told with the silver spent and the amount), then sells one of the bag's
// herbs from the sell list and hears the silver it brought.
//
// A late answer: the server's answer to the move (SEnterMarketMap) comes only after the wait for
// it has given up and closed every panel, the move itself having come in time. The player stands
// on the market map with no panel; the long tap opens the market again, and its swipe up leads
// back to the town.

#include <chrono>
#include <cstdint>
#include <string>

#include "FrameProxy.h"
#include "Scenario.h"

namespace market_scenario_test {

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
  // From the first map: the main menu's trade category, its market entry; the move is asked.
  ::testing::AssertionResult OpenTheMarket() {
    if (auto menu = PressUntil("l", "[speech] 主菜单"); !menu) return menu;
    if (auto step = StepUntil(key::Right, "[speech] 交易"); !step) return step;
    Keys(key::Enter);
    // The trade level's first entry is heard before the steps, or each step would take the line
    // of the one before and the double tap would land past the market.
    if (auto heard = Hear("[speech] 交易:充值"); !heard) return heard;
    if (auto step = StepUntil(key::Right, "[speech] 市场"); !step) return step;
    Keys(key::Enter);
    return GameLog("[MarketModule.Enter]");
  }
};

TEST_F(MarketScenarioTest, AReturningPlayerBuysOreAndSellsAHerb) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenTheMarket()) << Transcripts() << ReadFile(Data() / "log.txt");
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

// market.msg.SEnterMarketMap (module 0x1e).
constexpr std::int32_t kSEnterMarketMap = 0x1E00005;

class LateMarketAnswerScenarioTest : public MarketScenarioTest {
 protected:
  Setup Scene() const override {
    Setup setup = MarketScenarioTest::Scene();
    // The client's servers are all the proxy.
    setup.serverList = proxy.ServerList();
    return setup;
  }
  // The game server's port is known once the services have started, before the client runs.
  LateMarketAnswerScenarioTest() {
    proxy.SetUpstream([this] { return GamePort(); });
  }
  FrameProxy proxy;
};

TEST_F(LateMarketAnswerScenarioTest, TheMarketMapWhosePanelTheWaitClosedLeadsBackToTheTown) {
  proxy.Hold(kSEnterMarketMap);
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenTheMarket()) << Transcripts();
  ASSERT_TRUE(GameLog("[MarketModule.EnterMap]")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 市场菜单行情")) << Transcripts();
  // The wait for the answer gives up and closes every panel (after 12.1 s of the client's
  // clock, which a loaded machine runs slower); then the answer comes.
  ASSERT_TRUE(
      ClientLog("[OnlineMgr.CheckWaitingMessage]No msg reply", 1, std::chrono::seconds(120)))
      << Transcripts();
  proxy.Release();
  EXPECT_EQ(proxy.HeldBack(), 1);
  // The long tap on the market map opens the market's menu again, whose swipe up leaves.
  ASSERT_TRUE(PressUntil("l", "[speech] 市场菜单行情")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(GameLog("[MarketModule.LeaveMap] connection 1: back from the market map"))
      << Transcripts();
  ASSERT_TRUE(GameLog("connection 1: map 1 loaded")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace market_scenario_test
