// Purchases by ear against the local game server, which stands in for the web shop and credits
// an order at once. From the main menu's recharge entry a returning player hears the store is
// not supported on this host, buys gold in the web shop (its two-for-one doubling the first
// purchase) and hears it credited; from the recharge activities the month card is bought and
// its days are heard, and the one-yuan offer is bought once, then said to be taken. On a host
// with the desktop's stand-in for the store, a store purchase reaches the server and is heard
// credited. A minor of the sample world is refused a purchase above a minor's limit. A purchase
// whose credit never reached the client (the client gone before it came) is told at the next
// login.

#include <csignal>
#include <cstdint>
#include <string>

#include "FrameProxy.h"
#include "Scenario.h"

namespace recharge_scenario_test {

namespace {

using namespace scenario;

class RechargeScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }

  // From the role's map into the trade menu.
  ::testing::AssertionResult OpenTrade() {
    if (auto menu = PressUntil("l", "[speech] 主菜单"); !menu) return menu;
    if (auto trade = StepUntil(key::Right, "[speech] 交易", 12); !trade) return trade;
    Keys(key::Enter);
    return Hear("[speech] 交易:充值");
  }
  // From the role's map, once it is heard, to the recharge panel's first gold product, heard.
  ::testing::AssertionResult OpenGold() {
    if (auto map = Hear("你现在位于青石镇"); !map) return map;
    if (auto trade = OpenTrade(); !trade) return trade;
    Keys(key::Enter);
    if (auto menu = Hear("[speech] 充值金币"); !menu) return menu;
    Keys(key::Enter);
    return Hear("[speech] 元宝充值，六元,");
  }
  // The payment panel's channels heard (its introduction only until a channel was chosen by a
  // swipe), and the web shop chosen.
  ::testing::AssertionResult PayInTheWebShop() {
    if (auto menu = Hear("谷歌商店支付"); !menu) return menu;
    if (auto shop = StepUntil(key::Right, "[speech] 网页商城支付", 1); !shop) return shop;
    Keys(key::Enter);
    return ::testing::AssertionSuccess();
  }
};

class MinorRechargeScenarioTest : public RechargeScenarioTest {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.roleId = 10082;  // twelve years old in the sample world
    return setup;
  }
};

class StoreRechargeScenarioTest : public RechargeScenarioTest {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.clientArgs = {"--headless", "--store", "complete"};
    return setup;
  }
};

TEST_F(RechargeScenarioTest, GoldTheMonthCardAndTheOneYuanOfferAreBoughtAndHeard) {
  ASSERT_TRUE(OpenGold()) << Transcripts();
  EXPECT_NE(Heard().find("两倍活动从"), std::string::npos) << Heard();
  EXPECT_NE(Heard().find("额外赠送百分之一百，双击充值"), std::string::npos) << Heard();
  Keys(key::Enter);
  // The store first: this host has none.
  ASSERT_TRUE(Hear("[speech] 选择支付方式，谷歌商店支付")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 当前设备不支持谷歌商店支付")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 网页商城支付", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      GameLog("[RechargeModule.WebShop] connection 1: product 30841 paid: 120 of currency 2"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 充值成功，获得一百二十元宝")) << Transcripts();
  // Back in the recharge panel the offer is used: the product gives its own amount.
  ASSERT_TRUE(Hear("[speech] 充值金币")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 元宝充值，六元,获得六十元宝，双击充值")) << Transcripts();

  // The month card from the recharge activities.
  Keys(key::Home);
  ASSERT_TRUE(OpenTrade()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 充值活动", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 充值活动:永久充值")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 月卡", 6)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 月卡小月卡,价格二十五元，购买小月卡立即获得")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(PayInTheWebShop()) << Transcripts();
  ASSERT_TRUE(GameLog("product 30844 paid: month card 1")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 购买成功")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 月卡小月卡,你的月卡还剩三十天，每天获得")) << Transcripts();

  // The one-yuan offer, once.
  // The recharge activities come back at their first entry.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 充值活动:永久充值")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 一元购", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(PayInTheWebShop()) << Transcripts();
  ASSERT_TRUE(GameLog("product 30847 paid: 10 of currency 2")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 一元购买成功")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 充值活动:永久充值")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 一元购", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 已领取")) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The privilege card from the recharge activities: its price heard, bought in the web shop, the
// purchase heard, then the card held with its days (spoken digit by digit). The local server
// tells no new combat power for the card, so no rise follows the purchase here.
TEST_F(RechargeScenarioTest, ThePrivilegeCardIsBoughtAndThenHeardHeld) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenTrade()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 充值活动", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 充值活动:永久充值")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 特权卡", 6)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 特权卡购买特权卡,价格")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(PayInTheWebShop()) << Transcripts();
  ASSERT_TRUE(GameLog("paid: the privilege card")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 购买成功")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 特权卡购买特权卡,你已拥有特权卡，还剩")) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(StoreRechargeScenarioTest, AStorePurchaseIsCreditedByTheServerAndHeard) {
  ASSERT_TRUE(OpenGold()) << Transcripts();
  EXPECT_NE(Heard().find("两倍活动从"), std::string::npos) << Heard();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 选择支付方式，谷歌商店支付")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[RechargeModule.Store] connection 1: product 30841 paid: 120 of currency 2"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 充值成功，获得一百二十元宝")) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The client's servers are a proxy that can hold the credit back.
class LostCreditScenarioTest : public RechargeScenarioTest {
 protected:
  static constexpr std::int32_t kSRecharge = 0x1100000;
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.serverList = proxy.ServerList();
    return setup;
  }
  LostCreditScenarioTest() {
    proxy.SetUpstream([this] { return GamePort(); });
  }
  FrameProxy proxy;
};

TEST_F(LostCreditScenarioTest, ACreditTheClientNeverHadIsToldAtTheNextLogin) {
  proxy.Hold(kSRecharge);
  ASSERT_TRUE(OpenGold()) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(PayInTheWebShop()) << Transcripts();
  ASSERT_TRUE(
      GameLog("[RechargeModule.WebShop] connection 1: product 30841 paid: 120 of currency 2"))
      << Transcripts();
  // The credit is on its way, held back by the proxy; the client is gone before it reaches it.
  ASSERT_TRUE(proxy.WaitHeldBack(1, kDeadline)) << Transcripts();
  Client().Signal(SIGKILL);
  ASSERT_TRUE(GameLog("[GameServer.Read] connection 1 ended")) << Transcripts();
  EXPECT_EQ(proxy.HeldBack(), 1);
  proxy.Hold(0);
  // The next login tells it (the server's line comes before the map's, which the road waits
  // for).
  ASSERT_TRUE(EnterWorld()) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 充值成功，获得一百二十元宝")) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(MinorRechargeScenarioTest, APurchaseAboveAMinorsLimitIsRefused) {
  ASSERT_TRUE(OpenGold()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "获得六百八十元宝", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] 未满十六岁的玩家单次充值不能超过五十元，每月充值不能超过二百元，"
           "你本月已充值零元"))
      << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace recharge_scenario_test
