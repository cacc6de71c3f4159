// The trading house by ear: a returning player with diamonds and silver, and herbs in the stored
// bag, opens the trading house from the main menu's trade category. He walks the fixed-price
// branch down the category tree to the herbs' sales and buys the first (the game server takes
// the diamonds and gives the herbs; the panel tells the purchase). Then he puts one herb from
// the bag up for sale through the trading house's own sell branch, typing its price into the
// host's dialog and confirming the fee, hears it among his own sales in its auction stage, and
// takes it down: the server gives the herb back and the panel says so. A double tap on an
// item's details (物品详情), which have no level of their own, reads them again.

#include <initializer_list>
#include <string>
#include <utility>

#include "Scenario.h"

namespace deal_scenario_test {

namespace {

using namespace scenario;

class DealScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.silver = 5000;
    setup.role.goldLeaf = 500;
    return setup;
  }

  // Each key's answer is heard before the next key, so that no step counts an earlier answer.
  ::testing::AssertionResult Walk(
      std::initializer_list<std::pair<const char*, const char*>> steps) {
    for (const auto& [k, line] : steps) {
      Keys(k);
      if (auto heard = Hear(line); !heard) return heard;
    }
    return ::testing::AssertionSuccess();
  }
  // Swipes up `levels` times, each level's line heard.
  ::testing::AssertionResult Up(int levels) {
    for (int i = 0; i < levels; ++i) {
      Keys(key::Back);
      if (auto heard = Hear("[speech] "); !heard) return heard;
    }
    return ::testing::AssertionSuccess();
  }
  // From the first level: my trades, its first entry.
  ::testing::AssertionResult OpenMyTrades() {
    if (auto step = StepUntil(key::Right, "[speech] 我的交易", 4); !step) return step;
    return Walk({{key::Enter, "[speech] 我的竞拍"}});
  }
  // A double tap on an item's details reads them again at once: heard before the swipe up that
  // follows it is answered with `above`; back on the details (one step right first on a list
  // that starts again at its first entry), the walk goes on.
  ::testing::AssertionResult DetailsAnswerADoubleTap(const char* above,
                                                     const char* step = nullptr) {
    Keys(std::string(key::Enter) + key::Back);
    if (auto heard = Hear({"[speech] 物品详情,炼制丹药的材料", above}); !heard) return heard;
    if (step != nullptr)
      if (auto stepped = Walk({{key::Right, step}}); !stepped) return stepped;
    return Walk({{key::Enter, "[speech] 物品详情,炼制丹药的材料"}});
  }
  // From my trades: the sell branch's items, the bag's herbs with the count heard.
  ::testing::AssertionResult SellableHerbs(const char* herbs) {
    if (auto step = StepUntil(key::Right, "[speech] 出售", 3); !step) return step;
    return Walk({{key::Enter, "[speech] 武魂"},
                 {key::Right, "[speech] 物品"},
                 {key::Enter, "[speech] 第一页,强化石，拥有五块"},
                 {key::Right, herbs}});
  }
};

TEST_F(DealScenarioTest, AHerbIsBoughtAtAFixedPriceAndOneFromTheBagListedAndTakenDown) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenMenu("[speech] 交易", "[speech] 交易:充值", 10)) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 面对面交易", 6)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 拍卖")) << Transcripts();

  // The fixed-price branch: the kinds (the kongfu souls first), the items' materials, the herbs.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 一口价", 3)) << Transcripts();
  ASSERT_TRUE(Walk({{key::Enter, "[speech] 武魂"},
                    {key::Right, "[speech] 物品"},
                    {key::Enter, "[speech] 材料"},
                    {key::Enter, "[speech] 第一页,草药"},
                    {key::Enter, "[speech] 草药"}}))
      << Transcripts();
  // The herbs' sales from the server; the first, its entries, and the purchase.
  ASSERT_TRUE(Walk({{key::Enter, "[speech] 第一页,草药五株，单价十二钻石，总价六十钻石"},
                    {key::Enter, "[speech] 物品详情,炼制丹药的材料"}}))
      << Transcripts();
  ASSERT_TRUE(DetailsAnswerADoubleTap("草药五株，单价十二钻石")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 购买", 3)) << Transcripts();
  // The price against the diamonds held, before the purchase is asked for.
  EXPECT_NE(Heard().find("[speech] 购买,总价六十钻石,拥有五百钻石"), std::string::npos) << Heard();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[DealModule.Buy] connection 1: sale 1: bought")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 购买成功，获得五株草药。")) << Transcripts();
  // The page asked again: the other seller's sale is left.
  ASSERT_TRUE(Hear("[speech] 第一页,草药二株，单价十钻石，总价二十钻石")) << Transcripts();

  // Back to the first level; my trades, the sell branch, the bag's items: nine herbs now.
  ASSERT_TRUE(Up(5)) << Transcripts();
  ASSERT_TRUE(OpenMyTrades()) << Transcripts();
  ASSERT_TRUE(SellableHerbs("[speech] 草药，拥有九株")) << Transcripts();
  ASSERT_TRUE(Walk({{key::Enter, "[speech] 物品详情,炼制丹药的材料"}})) << Transcripts();
  ASSERT_TRUE(DetailsAnswerADoubleTap("第一页,强化石，拥有五块", "[speech] 草药，拥有九株"))
      << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 出售,每次最多上架十个，推荐单价十二钻石", 3))
      << Transcripts();
  // The number stage, then the price typed into the host's dialog and the fee confirmed.
  ASSERT_TRUE(
      Walk({{key::Enter, "[speech] 当前出售数量:一"},
            {key::Enter, "[speech:host] 请输入价格"},
            {"15\r", "[speech] 单价十五钻石，数量一，总价十五钻石，上架费五十银子，双击确认"}}))
      << Transcripts();
  // The confirmation is taken once that line has been spoken.
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 上架成功")) << Transcripts();
  ASSERT_TRUE(GameLog("[DealModule.Putaway] connection 1: row 1 x 1 at 15: sale 1000100001"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 第一页,强化石，拥有五块")) << Transcripts();
  ASSERT_TRUE(Walk({{key::Right, "[speech] 草药，拥有八株"}})) << Transcripts();

  // My own sales: the herb in its auction stage; taken down.
  ASSERT_TRUE(Up(3)) << Transcripts();
  ASSERT_TRUE(OpenMyTrades()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 我的出售", 4)) << Transcripts();
  ASSERT_TRUE(Walk({{key::Enter,
                     "[speech] 第一页,草药一株，单价十五钻石，总价十五钻石，竞拍中，零人参与竞拍，"
                     "剩余时间"},
                    {key::Enter, "[speech] 物品详情,炼制丹药的材料"}}))
      << Transcripts();
  ASSERT_TRUE(DetailsAnswerADoubleTap("草药一株，单价十五钻石")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 下架", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[DealModule.Outaway] connection 1: sale 1000100001: taken down"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 下架成功", "[speech] 你没有正在出售的商品", "[speech] 我的竞拍"}))
      << Transcripts();

  // The herb is back in the bag.
  ASSERT_TRUE(SellableHerbs("[speech] 草药，拥有九株")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace deal_scenario_test
