// The recharge manager on table fixtures and the desktop host: which handler lists it owns and
// which it joins, the credit of a purchase marking a held two-for-one offer used, the offers'
// full lists replacing what was held, the flags and their events, the rebate claim refused
// without a rebate, the web-shop order and its token opened only on a safe address (never
// logged), the channel orders the host receives, and what a logout clears.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "engine/AndroidHost.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "features/recharge/WelfareProvider.h"
#include "features/recharge/pay/RechargeManager.h"
#include "features/recharge/pay/RechargeMsg.h"
#include "hub/IWelfare.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "login/PlatformMgr.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace recharge_manager_test {

namespace {

using namespace recharge::msg;
using Lines = std::vector<std::string>;

// Fills only the two ids. The tests find an offer by its product, rechargeCfgId, while the used
// set holds its offer id, twoForOneCfgId, so the two are given different numbers wherever a mix-up
// could hide.
TwoForOneInfo Offer(int cfgId, int product) {
  TwoForOneInfo o;
  o.twoForOneCfgId = cfgId;
  o.rechargeCfgId = product;
  return o;
}

// The product in rechargeId is the lookup key for single offers; singleRechargeId only identifies
// the offer itself.
SingleRechargeInfo Single(int id, int product, int times) {
  SingleRechargeInfo s;
  s.singleRechargeId = id;
  s.rechargeId = product;
  s.rechargeTimes = times;
  return s;
}

// The manager, the event lists, the price table, the device and the address constant all outlive
// one test, so SetUp and TearDown both put them back.
class RechargeManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    engine::Device::Reset();
    // The address is a global constant that one test overwrites, so the value found here is kept
    // for TearDown to restore.
    savedUrl = cfg::Consts::XSOLLAPAY_URL;
    cfg::RechargeCfg row;
    // Product 3 is the one row in the table; any other product, such as 4, stands for an unknown
    // one.
    row.id = 3;
    row.rmb = 2999;
    cfg::RechargeCfg::Load(tools::TableWriter::Write(std::vector<cfg::RechargeCfg>{row}));
    RechargeManager::Reset();
    Mgr().Init();
  }
  void TearDown() override {
    RechargeManager::Reset();
    // The event lists are separate from the manager and get their own reset. Tests add lambdas
    // that capture locals by reference, and a later raise would reach dead variables if they
    // stayed.
    RechargeEvents::Reset();
    cfg::RechargeCfg::Reset();
    cfg::Consts::XSOLLAPAY_URL = savedUrl;
    engine::Device::Reset();
    PanelTest::TearDown();
  }
  RechargeManager& Mgr() { return RechargeManager::Instance(); }
  // handle() runs the message's handlers before it returns, so a test can check the result on the
  // next line.
  void Credit(int product, int amount = 60) {
    SRecharge m;
    m.rechargeCfgId = product;
    m.goldOrDiamondNumber = amount;
    m.handle();
  }
  void Offers(std::vector<TwoForOneInfo> offers, std::set<std::int32_t> used) {
    STwoForOnes m;
    m.setTwoForOneInfo = std::move(offers);
    m.setHaveRechargedTwoForOneCfgId = std::move(used);
    m.handle();
  }
  // Gives one entry for each call of the method, in call order. String arguments are joined with a
  // ";" after each and arguments of other types are skipped, so the strings p, n, t, s come back
  // as "p;n;t;s;".
  std::vector<std::string> HostCalls(const std::string& method) {
    std::vector<std::string> out;
    for (const auto& call : engine::AndroidHost::Instance().Calls()) {
      if (call.method != method) continue;
      std::string args;
      for (const auto& a : call.args)
        if (const auto* s = std::get_if<std::string>(&a)) args += *s + ";";
      out.push_back(args);
    }
    return out;
  }
  std::string savedUrl;
};

TEST_F(RechargeManagerTest, ItOwnsSevenListsAndJoinsTenOthers) {
  // Handlers already there before Init: the owned list loses its, the joined keeps it.
  int before = 0;
  // SetUp has already run Init, so the manager is reset first; the two test handlers can then be
  // in the lists before the next Init.
  RechargeManager::Reset();
  const auto owned = SRecharge::handler.Add([&](SRecharge&) { ++before; });
  const auto joined = SRemoveTwoForOne::handler.Add([&](SRemoveTwoForOne&) { ++before; });
  Mgr().Init();
  int credited = 0;
  RechargeEvents::OnChargeSuccess.Add([&](int, int amount) { credited = amount; });
  // The event reporting 600 shows the manager's handler is in the list, and before staying 0 shows
  // the earlier one was dropped rather than run beside it.
  Credit(3, 600);
  EXPECT_EQ(credited, 600);
  EXPECT_EQ(before, 0);
  // No offer is held, so the manager has nothing to remove; the test's own handler is what is
  // being counted.
  SRemoveTwoForOne remove;
  remove.handle();
  EXPECT_EQ(before, 1);
  // Both lambdas capture the local counter, so neither may stay in a static list once the test
  // returns.
  SRecharge::handler.Remove(owned);
  SRemoveTwoForOne::handler.Remove(joined);
}

TEST_F(RechargeManagerTest, ACreditMarksTheHeldOfferOfItsProductUsed) {
  // The credit carries only a product. The manager finds the offer held for it and marks that
  // offer's id: product 3 leads to offer 9, while product 4 leads nowhere and leaves 9 unused.
  SAddTwoForOne add;
  add.twoForOneInfo = Offer(9, 3);
  add.handle();
  Credit(4);  // no offer for that product
  EXPECT_FALSE(Mgr().HaveRechargedTwoForOne(9));
  Credit(3);
  EXPECT_TRUE(Mgr().HaveRechargedTwoForOne(9));
  // A second credit of the same product keeps the mark; it does not toggle it.
  Credit(3);
  EXPECT_TRUE(Mgr().HaveRechargedTwoForOne(9));
  SRemoveTwoForOne remove;
  remove.rechargeCfgId = 3;
  remove.handle();
  EXPECT_EQ(Mgr().GetTwoForOne(3), nullptr);
  remove.handle();  // nothing held: nothing happens
}

TEST_F(RechargeManagerTest, TheFullListsReplaceTheHeldOffers) {
  // Product 2 is in both messages under different offer ids, 20 and then 21, so finding 21 proves
  // the held entry was replaced and not merely kept. The used set is replaced in the same way: 30
  // goes, 10 and 21 come in.
  Offers({Offer(20, 2), Offer(30, 3)}, {30});
  Offers({Offer(10, 1), Offer(21, 2)}, {10, 21});
  // The second list is the whole truth: product 3's offer has ended.
  ASSERT_NE(Mgr().GetTwoForOne(1), nullptr);
  ASSERT_NE(Mgr().GetTwoForOne(2), nullptr);
  EXPECT_EQ(Mgr().GetTwoForOne(2)->twoForOneCfgId, 21);
  EXPECT_EQ(Mgr().GetTwoForOne(3), nullptr);
  EXPECT_EQ(Mgr().TwoForOnes().size(), 2u);
  EXPECT_FALSE(Mgr().HaveRechargedTwoForOne(30));
  EXPECT_TRUE(Mgr().HaveRechargedTwoForOne(21));

  SSingleRecharge all;
  // Single offers have a full list of their own, here products 5 and 6, followed by messages that
  // change one offer at a time.
  all.hasSingleRecharge = {Single(1, 5, 0), Single(2, 6, 1)};
  all.handle();
  SSingleRechargeChangeTimes times;
  // The offer id 99 deliberately disagrees with the held 1. The entry is found by product 5, its
  // times go from 0 to 2 and its id stays 1.
  times.singleRechargeInfo = Single(99, 5, 2);
  times.handle();
  ASSERT_NE(Mgr().GetSingleRechargeInfo(5), nullptr);
  EXPECT_EQ(Mgr().GetSingleRechargeInfo(5)->rechargeTimes, 2);
  EXPECT_EQ(Mgr().GetSingleRechargeInfo(5)->singleRechargeId, 1);  // only the times are read
  times.singleRechargeInfo = Single(1, 7, 4);                      // not held: nothing changes
  times.handle();
  EXPECT_FALSE(Mgr().HaveRechargedSingleRecharge(7));
  SSingleRechargeClose close;
  // Closing also goes by product: 6 is the product of the held offer 2, not its id.
  close.rechargeCfgId = 6;
  close.handle();
  EXPECT_FALSE(Mgr().HaveRechargedSingleRecharge(6));
  SSingleRechargeOpen open;
  open.singleRechargeInfo = Single(3, 8, 0);
  open.handle();
  // The offer was opened with 0 purchases and the answer is still true: this query tells whether
  // an offer is held for the product, not whether it was bought.
  EXPECT_TRUE(Mgr().HaveRechargedSingleRecharge(8));
  // An empty full list is still a full list, so it clears both product 5 and the newly opened 8.
  SSingleRecharge{}.handle();
  EXPECT_FALSE(Mgr().HaveRechargedSingleRecharge(5));
  EXPECT_FALSE(Mgr().HaveRechargedSingleRecharge(8));
}

TEST_F(RechargeManagerTest, FlagsFollowTheServerAndOnlyATakenOfferIsAPurchase) {
  struct Case {
    int enable;
    bool enabled;
  };
  // Any value but 0 enables, including 2 and -1. The 0 comes after an enabling value, so that case
  // shows the flag being turned off and not just left at its default.
  for (const Case c : {Case{2, true}, Case{0, false}, Case{-1, true}, Case{1, true}}) {
    SEnableRecharge m;
    m.enable = c.enable;
    m.handle();
    EXPECT_EQ(Mgr().enable(), c.enabled) << c.enable;
  }
  SShowFirstRecharge first;
  first.isShow = true;
  first.handle();
  EXPECT_TRUE(Mgr().isShowFirst());

  int bought = 0;
  RechargeEvents::OnBuyOneRMBSucceed.Add([&] { ++bought; });
  struct OneCase {
    bool hadRecharge;
    int boughtAfter;
  };
  // The count runs on through the cases. The flag follows each message both ways, but the event is
  // raised only for true, so the last false leaves the count at 1.
  for (const OneCase c : {OneCase{false, 0}, OneCase{true, 1}, OneCase{false, 1}}) {
    SOneRMBRecharge m;
    m.hadRecharge = c.hadRecharge;
    m.handle();
    EXPECT_EQ(Mgr().oneRMbHadRecharge(), c.hadRecharge);
    EXPECT_EQ(bought, c.boughtAfter) << c.hadRecharge;
  }
}

TEST_F(RechargeManagerTest, TheRebateIsClaimedOnlyWhileThereIsOne) {
  engine::LogRecorder log;
  // With a rebate of 0 the claim stops in the manager: one error is logged and no request goes
  // out.
  Mgr().GetRebate();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(testsupport::TakeErrors(log),
            (Lines{"[RechargeManager.GetRebate]no rebate, cannot get."}));
  Mgr().SetRebateRMB(5);
  Mgr().GetRebate();
  EXPECT_NE(testsupport::TakeSent<CRechargeGetRebate>(), nullptr);
  int paid = 0;
  RechargeEvents::OnGetDoubleGold.Add([&] { ++paid; });
  SRechargeGetRebate reply;
  reply.rebateRMB = 5;  // not read: the claim is spent
  reply.handle();
  // The reply, not the request, ends the claim: it raises the event once and sets the rebate to 0,
  // which brings back the refusal checked below.
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Mgr().RebateRMB(), 0);
  Mgr().GetRebate();
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(RechargeManagerTest, PricesComeFromTheTable) {
  // The price is returned as the table stores it, 2999, with no conversion. A product without a
  // row gives -1, so callers must check for that before using the number.
  EXPECT_EQ(RechargeManager::GetRmb(3), 2999);
  EXPECT_EQ(RechargeManager::GetRmb(4), -1);
}

// The web-shop order awaits no reply: the server is what sees it.
class RechargeFramesTest : public RechargeManagerTest {
 protected:
  void SetUp() override {
    RechargeManagerTest::SetUp();
    // A fatal assertion inside a helper only leaves that helper; this wrapper makes SetUp stop as
    // well when the connection fails.
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // The fence is an order sent last, and the frames ahead of it are the result, so the test need
  // not guess how long to wait. Its product -1 keeps it apart from the real order for 3.
  std::vector<testsupport::Frame> Received() {
    CXsollaPay fence;
    fence.rechargeCfgId = -1;
    return testsupport::FramesBefore(server, fence, 0x11);
  }
  testsupport::ScriptedGameServer server;
};

TEST_F(RechargeFramesTest, TheWebShopOrderNamesTheProductPlatformAndLanguage) {
  PlatformMgr::Instance().SetPlatform(2);
  engine::Device::SetSystemLanguage("Chinese");
  Mgr().XsollaPay(3);
  // The platform is global, so it is put back before the first assertion; a failed ASSERT returns
  // at once and would skip a later reset.
  PlatformMgr::Instance().SetPlatform(0);
  const auto frames = Received();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].type, CXsollaPay::TYPE);
  // The platform number travels as text: 2 is written as the string "2", between the product id
  // and the language.
  EXPECT_EQ(frames[0].body, testsupport::Wire().i32(3).str("2").str("Chinese").b);
}

TEST_F(RechargeManagerTest, TheWebShopTokenIsOpenedOnASafeAddressOnly) {
  struct Case {
    std::string address;
    std::string opened;  // "" when refused
  };
  // An https address is accepted, and plain http only with the loopback host; http to another host
  // and an empty address are refused. In the token "t k&x=1" the space becomes %20, & becomes %26
  // and = becomes %3D, so it stays one query value.
  const std::vector<Case> cases = {
      {"https://shop.example/pay?token=", "https://shop.example/pay?token=t%20k%26x%3D1"},
      {"http://127.0.0.1:8080/pay?token=", "http://127.0.0.1:8080/pay?token=t%20k%26x%3D1"},
      {"http://shop.example/pay?token=", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    // Clears the addresses opened by the case before, which would otherwise be counted again.
    engine::Device::Reset();
    engine::LogRecorder log;
    cfg::Consts::XSOLLAPAY_URL = c.address;
    SXsollaPay reply;
    reply.token = "t k&x=1";
    reply.handle();
    const auto& opened = engine::Device::OpenedUrls();
    if (c.opened.empty()) {
      EXPECT_TRUE(opened.empty()) << c.address;
      EXPECT_EQ(testsupport::TakeErrors(log).size(), 1u) << c.address;
    } else {
      EXPECT_EQ(opened, (Lines{c.opened})) << c.address;
    }
    // The token is looked for in its raw and its encoded form, because logging the finished
    // address would show only the second.
    EXPECT_FALSE(log.Contains("t k&x=1")) << c.address;
    EXPECT_FALSE(log.Contains("t%20k")) << c.address;
  }
}

TEST_F(RechargeManagerTest, TheServersChannelOrdersReachTheHost) {
  SAlipaySubmitOrder alipay;
  alipay.orderInfo = "order=1";
  alipay.handle();
  EXPECT_EQ(HostCalls("AlipaySubmitOrder"), (Lines{"order=1;"}));
  SWeiXinPrepay prepay;
  prepay.prepay_id = "p";
  prepay.nonce_str = "n";
  prepay.timeStamp = "t";
  prepay.sign = "s";
  prepay.handle();  // not a success: nothing happens
  EXPECT_TRUE(HostCalls("WXPay").empty());
  prepay.sucess = true;
  prepay.handle();
  EXPECT_EQ(HostCalls("WXPay"), (Lines{"p;n;t;s;"}));
  // The other direction: asking for an order sends a request to the server and does not call the
  // host directly.
  Mgr().AlipaySubmitOrder(3);
  EXPECT_NE(testsupport::TakeSent<CAlipaySubmitOrder>(), nullptr);
}

TEST_F(RechargeManagerTest, ALogoutForgetsTheLastRolesState) {
  // The state is read back through the hub interface, so the test covers the provider as well as
  // the manager behind it.
  recharge::WelfareProvider::Install();
  SEnableRecharge on;
  on.enable = 1;
  on.handle();
  SShowFirstRecharge first;
  first.isShow = true;
  first.handle();
  SOneRMBRecharge one;
  one.hadRecharge = true;
  one.handle();
  Mgr().SetRebateRMB(3);
  Offers({Offer(1, 3)}, {1});
  SSingleRechargeOpen open;
  open.singleRechargeInfo = Single(1, 3, 0);
  open.handle();
  hub::IWelfare& welfare = hub::Welfare();
  // These checks prove every flag was really set; without them the checks after the clear could
  // pass on defaults.
  EXPECT_TRUE(welfare.RechargeEnabled());
  EXPECT_TRUE(welfare.IsShowFirst());
  EXPECT_TRUE(welfare.OneRMBHadRecharge());
  EXPECT_EQ(welfare.RebateRMB(), 3);

  // The same welfare reference is read before and after, so the provider must ask the manager each
  // time and not hold a copy.
  Mgr().ClearRoleState();
  EXPECT_FALSE(welfare.RechargeEnabled());
  EXPECT_FALSE(welfare.IsShowFirst());
  EXPECT_FALSE(welfare.OneRMBHadRecharge());
  EXPECT_EQ(welfare.RebateRMB(), 0);
  EXPECT_EQ(Mgr().GetTwoForOne(3), nullptr);
  // This takes the offer id 1, while the line before takes the product 3; the used mark is cleared
  // along with the offer.
  EXPECT_FALSE(Mgr().HaveRechargedTwoForOne(1));
  EXPECT_FALSE(Mgr().HaveRechargedSingleRecharge(3));
}

}  // namespace

}  // namespace recharge_manager_test
