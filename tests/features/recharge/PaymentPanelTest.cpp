// The payment panel on the sample layout, table fixtures, the fake speech and gestures: the
// channels by their switches, the web-shop order and its wait that a swipe ends, the store
// unsupported off a phone host, outcome event × product type → speech (with the card's rebate)
// and the hide after it, the back-to-menu failures, the minors' check for openers other than the
// recharge panel, an unknown product said and hidden, and the store's road on the desktop's
// stand-in for the store.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/RechargeEnums.h"
#include "config/RechargeTables.h"
#include "engine/DesktopStore.h"
#include "engine/Gestures.h"
#include "features/recharge/RechargeModule.h"
#include "features/recharge/pay/PaymentPanel.h"
#include "features/recharge/pay/PrivilegeCardManager.h"
#include "features/recharge/pay/RechargeManager.h"
#include "features/recharge/pay/RechargeMsg.h"
#include "features/recharge/pay/SpendingLimits.h"
#include "hub/IAccountSafety.h"
#include "hub/IRole.h"
#include "hub/RechargeEvents.h"
#include "login/HostCallbacks.h"
#include "login/IAPBridge.h"
#include "login/PanelTestEnv.h"
#include "login/PlatformMgr.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace payment_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = PaymentPanel;

// Three levels up from the folder of this source file, so the samples are found from the file's
// own path and not from the directory the test is started in.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
  // The comma is part of the text: the panel puts it straight after its own line, so an opened
  // card is heard as "bought,combat up".
  std::string GetCombatChangeTTSText() override { return ",combat up"; }
};
struct FakeSafety : hub::IAccountSafety {
  // An adult with nothing spent by default, so the minors' check stays out of the way in the tests
  // that are not about it.
  int age = 30;
  int month = 0;
  int Age() override { return age; }
  int MonthRecharge() override { return month; }
};

// The product ids of the table fixture, one for each product type tested. A test that needs an
// unknown product must use an id outside these, as 99 is.
constexpr int kGold = 3, kLeaf = 4, kMonth = 5, kOneRmb = 6, kCard = 7;

class PaymentPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    recharge::RegisterRechargeViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "PaymentPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // With both switches on, the store is entry 0 and the web shop entry 1, which is why the tests
    // reach the web shop with a single swipe left.
    cfg::Consts::IS_SHOW_GOOGLEPAY = true;
    cfg::Consts::IS_SHOW_XSOLLAPAY = true;
    // Must equal the id of the rebate row loaded below, or the card's rebates would not be found.
    cfg::Consts::PRIVILEGE_CARD_CFG_ID = 1;
    // Each text is distinct, so an expected line shows which text was chosen. The two rebate texts
    // begin with a plus sign to make visible where they are joined to the line before them.
    SetStrings({{P::TTS_GOOGLE, "store"},
                {P::TTS_XSOLLA, "web shop"},
                {P::TTS_PAY_MENU, "pay by:"},
                {P::TTS_GET_HOW_YUANBAO, "got {0} gold"},
                {P::TTS_RECHARGE_OK, "got {0} leaves"},
                {P::TTS_PRIVILEGE, "+rebate {0}"},
                {P::TTS_PRIVILEGE_LEAF, "+leaf rebate {0}"},
                {P::TTS_BUY_SUCCEED, "bought"},
                {P::TTS_ONE_RMB_BUY_SUCCEED, "one yuan bought"},
                {P::TTS_NO_SUPPORT_GOOGLE, "no store"},
                {P::TTS_GOOGLE_ERROR1, "store failed"},
                {P::TTS_GOOGLE_CANCEL, "store cancelled"},
                {P::TTS_GOOGLE_REQUEST_ERROR, "store request failed"},
                {1839, "wx failed"},
                {P::TTS_ZHIFUBAO_ERR, "alipay failed"},
                {P::TTS_RECHARGE_NO_OPEN, "not open"},
                {recharge::SpendingLimits::TTS_AGE_EIGHT_UNDER, "too young"},
                {recharge::SpendingLimits::TTS_AGE_SIXTEEN_UNDER, "limit {0}"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    using T = cfg::RechargeType;
    std::vector<cfg::RechargeCfg> rows;
    for (auto [id, type, rmb] :
         {std::tuple{kGold, T::Recharge, 3000}, std::tuple{kLeaf, T::RechargeDiamond, 600},
          std::tuple{kMonth, T::MonthCard, 3000}, std::tuple{kOneRmb, T::OneRMB, 100},
          std::tuple{kCard, T::Privilege, 9800}}) {
      cfg::RechargeCfg r;
      r.id = id;
      r.type = type;
      r.rmb = rmb;
      rows.push_back(r);
    }
    cfg::RechargeCfg::Load(tools::TableWriter::Write(rows));
    cfg::PrivilegeRebateCfg card;
    card.id = 1;
    // Only gold and leaves have a rebate, 300 and 60, so the month card is heard as plain "bought"
    // even while the privilege card is open.
    card.rechargeRebate = {cfg::Rebates{kGold, 300}, cfg::Rebates{kLeaf, 60}};
    cfg::PrivilegeRebateCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::PrivilegeRebateCfg>{card}));
    role.emplace();
    safety.emplace();
    // The manager is a singleton; it is reset before Init so that a test doesn't start with what
    // another one left.
    RechargeManager::Reset();
    RechargeManager::Instance().Init();
    PrivilegeCardManager::Reset();
  }
  void TearDown() override {
    RechargeManager::Reset();
    PrivilegeCardManager::Reset();
    PrivilegeCardEvents::Reset();
    // The managers and these events are static and outlive the fixture, so they are reset here
    // along with the tables; the switches below are put back for the same reason.
    RechargeEvents::Reset();
    cfg::RechargeCfg::Reset();
    cfg::PrivilegeRebateCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::IS_SHOW_GOOGLEPAY = false;
    cfg::Consts::IS_SHOW_XSOLLAPAY = false;
    cfg::Consts::PRIVILEGE_CARD_CFG_ID = 0;
    role.reset();
    safety.reset();
    PanelTest::TearDown();
  }
  // The parameter is the bare product id, as an opener other than the recharge panel passes it, so
  // the minors' check runs on each of these calls. An empty value is allowed too and counts as an
  // unknown product.
  void Show(std::any param) {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::move(param));
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // The view is null when no panel has been built or after it was destroyed, so that is tested
  // before IsShow.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds, 1);
    Pump(1);
  }
  // Stands in for the server's message that the card is open. The state stays in the manager until
  // ClearRoleState or Reset, so a loop over cases has to clear it.
  void CardOpen() {
    privilegecard::msg::SPrivilegeCard m;
    m.openPrivilegeCard = true;
    PrivilegeCardManager::Instance().OnSPrivilegeCard(m);
  }
  // The speech heard, the outcome spoken once and the panel hidden after it.
  void ExpectOutcome(const std::string& heard, const std::string& what) {
    // Said hands over the speech since it was last asked, so a caller must have emptied it of the
    // menu line first. The panel has to be still shown here: it hides only when the outcome has
    // been spoken to its end, which FinishSpeech brings about and the two pumps carry through.
    EXPECT_EQ(Said(), (Lines{S(heard)})) << what;
    EXPECT_TRUE(Shown()) << what;
    FinishSpeech();
    Pump(2);
    EXPECT_FALSE(Shown()) << what;
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // Expected lines pass their numbers through the same conversion as the speech, because numbers
  // are spoken as words and not as the digits written in the test.
  static std::string N(int n) { return Utils::GetNumberTTSText(n); }

  // Optionals let SetUp and TearDown decide when each fake provider starts and ends, within the
  // life of the base fixture's environment.
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IAccountSafety, FakeSafety>> safety;
};

TEST_F(PaymentPanelTest, TheChannelsFollowTheirSwitches) {
  Show(kGold);
  ASSERT_TRUE(Shown());
  // The words "pay by:" come only with the line spoken on opening; moving to the next entry says
  // the entry alone.
  EXPECT_EQ(Said(), (Lines{S("pay by:store")}));
  Swipe(D::Left);
  EXPECT_EQ(Said(), (Lines{S("web shop")}));
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  // Only the web shop: it is entry 0 (the list is built once per panel, so a fresh one).
  ViewManager::GetInstance().Destroy(P::kName);
  cfg::Consts::IS_SHOW_GOOGLEPAY = false;
  Show(kGold);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->Channels(), (std::vector<P::PayType>{P::PayType::XsollaPay}));
  EXPECT_EQ(Said(), (Lines{S("pay by:web shop")}));
}

TEST_F(PaymentPanelTest, TheWebShopOrderWaitsAndASwipeEndsTheWait) {
  Show(kGold);
  Swipe(D::Left);
  Said();
  // The tap starts the web-shop order. Nothing is spoken, and the panel stays in Rechargeing until
  // an outcome arrives or the player leaves it.
  DoubleTap();
  EXPECT_EQ(Panel()->State(), P::Menu::Rechargeing);
  EXPECT_TRUE(Said().empty());
  DoubleTap();  // nothing while under way
  EXPECT_EQ(Panel()->State(), P::Menu::Rechargeing);
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
}

TEST_F(PaymentPanelTest, TheStoreOffAPhoneHostIsUnsupported) {
  Show(kGold);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no store")}));
  EXPECT_EQ(Panel()->State(), P::Menu::Menu);
  EXPECT_TRUE(Shown());
}

// The store's road without a store, on the desktop's stand-in: a cancelled or failed purchase is
// heard and the panel hides; a completed one goes to the server and the panel waits until the
// server's credit is heard.
TEST_F(PaymentPanelTest, TheStoresOutcomesOnTheStandInAreHeard) {
  using Outcome = engine::DesktopStore::Outcome;
  engine::DesktopStore::Install(GooglePlay_IAPBridge::kClassName);
  GooglePlay_IAPBridge::Reset();
  IAPBridge::InitIAp(PlatformMgr::MessagerName, "");
  login::JoinHostCallbacks();
  struct Case {
    Outcome outcome;
    std::string heard;
  };
  const Case cases[] = {{Outcome::Cancel, "store cancelled"},
                        {Outcome::Fail, "store failed"},
                        {Outcome::Complete, "got " + N(60) + " gold"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heard);
    // The outcome is queued before the tap, since the purchase made by the tap is what uses it up.
    // One is queued for each purchase.
    engine::DesktopStore::Queue(c.outcome);
    Show(kGold);
    Said();
    DoubleTap();
    // Even a cancelled purchase is under way at first: its outcome reaches the panel only with the
    // pump that follows.
    EXPECT_EQ(Panel()->State(), P::Menu::Rechargeing);
    Pump(1);
    // A completed purchase is not yet a credit, so the panel must stay shown and silent. Only the
    // server's message, with its amount of 60, gives the line "got 60 gold".
    if (c.outcome == Outcome::Complete) {
      EXPECT_TRUE(Said().empty());
      EXPECT_TRUE(Shown());
      recharge::msg::SRecharge credit;
      credit.rechargeCfgId = kGold;
      credit.goldOrDiamondNumber = 60;
      RechargeManager::Instance().onSRecharge(credit);
      Pump(1);
    }
    ExpectOutcome(c.heard, c.heard);
  }
  // One purchase for each of the three cases; the cancelled and the failed one are counted as
  // well.
  EXPECT_EQ(engine::DesktopStore::Purchases(), 3);
  login::LeaveHostCallbacks();
}

TEST_F(PaymentPanelTest, EachOutcomeIsHeardAndThePanelHides) {
  struct Case {
    const char* what;
    bool cardOpen;
    std::function<void()> raise;
    std::string heard;  // "" when the panel stays silent and shown
  };
  // With the card open, gold 600 is heard as "got 600 gold" and then "+rebate 300", the 300 coming
  // from the rebate row and not from the amount paid. The credits of the one-yuan product and of
  // the card stay silent, because each has an event of its own that speaks; otherwise the player
  // would hear the purchase twice. A store code without a line, such as -9, leaves the panel as it
  // was.
  const std::vector<Case> cases = {
      {"gold", false, [] { RechargeEvents::OnChargeSuccess.Raise(kGold, 600); },
       "got " + N(600) + " gold"},
      {"gold with the card", true, [] { RechargeEvents::OnChargeSuccess.Raise(kGold, 600); },
       "got " + N(600) + " gold+rebate " + N(300)},
      {"leaves with the card", true, [] { RechargeEvents::OnChargeSuccess.Raise(kLeaf, 60); },
       "got " + N(60) + " leaves+leaf rebate " + N(60)},
      {"month card", true, [] { RechargeEvents::OnChargeSuccess.Raise(kMonth, 0); }, "bought"},
      {"one-yuan credit", false, [] { RechargeEvents::OnChargeSuccess.Raise(kOneRmb, 0); }, ""},
      {"card credit", false, [] { RechargeEvents::OnChargeSuccess.Raise(kCard, 0); }, ""},
      {"one yuan", false, [] { RechargeEvents::OnBuyOneRMBSucceed.Raise(); }, "one yuan bought"},
      {"card opened", false, [] { PrivilegeCardEvents::OnOpenPrivilegeCard.Raise(); },
       "bought,combat up"},
      {"store failed", false, [] { RechargeEvents::OnGooglePayError.Raise(-1); }, "store failed"},
      {"store cancelled", false, [] { RechargeEvents::OnGooglePayError.Raise(-2); },
       "store cancelled"},
      {"store request", false, [] { RechargeEvents::OnGooglePayError.Raise(-3); },
       "store request failed"},
      {"store other code", false, [] { RechargeEvents::OnGooglePayError.Raise(-9); }, ""},
  };
  for (const Case& c : cases) {
    // Closes a card opened by an earlier case, so that only the cases that ask for it hear a
    // rebate.
    PrivilegeCardManager::Instance().ClearRoleState();
    if (c.cardOpen) CardOpen();
    Show(kGold);
    ASSERT_TRUE(Shown()) << c.what;
    Said();
    c.raise();
    Pump(1);
    if (c.heard.empty()) {
      EXPECT_TRUE(Said().empty()) << c.what;
      EXPECT_TRUE(Shown()) << c.what;
      // Nothing hides the panel after a silent case, so it is closed by hand; the next case then
      // starts with a newly shown panel and its menu line.
      Swipe(D::Up);
    } else {
      ExpectOutcome(c.heard, c.what);
    }
  }
}

// A credit that no payment panel hears (the player left it, or the credit comes with the login
// after a lost connection) is told through the pop-up queue, whatever its kind.
TEST_F(PaymentPanelTest, ACreditNoPanelHearsIsAQueuedNotice) {
  // Sets up the pop-up queue, which the other tests of this panel do not need.
  ProjectUtils::Init();
  ViewQueue* queue = ProjectUtils::GetViewQueue();
  ASSERT_NE(queue, nullptr);
  struct Case {
    int product, amount;
    std::string told;
  };
  // The one-yuan product and the card are told here although the panel is silent on their credits,
  // since nobody is there to hear their own events. No rebate is expected, as no card is opened in
  // this test. The amount 10 of the one-yuan product does not appear in its line.
  const Case cases[] = {{kGold, 600, "got " + N(600) + " gold"},
                        {kLeaf, 60, "got " + N(60) + " leaves"},
                        {kMonth, 0, "bought"},
                        {kOneRmb, 10, "one yuan bought"},
                        {kCard, 0, "bought"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    // Emptied for each case, so that the size of 1 and the front entry belong to this credit
    // alone.
    queue->Clear();
    recharge::msg::SRecharge credit;
    credit.rechargeCfgId = c.product;
    credit.goldOrDiamondNumber = c.amount;
    RechargeManager::Instance().onSRecharge(credit);
    ASSERT_EQ(queue->Contexts().size(), 1u);
    // The queue holds contexts by their base type; the cast proves that the credit was queued as a
    // notice and gives access to its text.
    auto* notice = dynamic_cast<NoticeViewContext*>(queue->Contexts().front().get());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text, c.told);
  }
  // With the panel shown the panel says it, and nothing is queued.
  queue->Clear();
  Show(kGold);
  Said();
  recharge::msg::SRecharge credit;
  credit.rechargeCfgId = kGold;
  credit.goldOrDiamondNumber = 600;
  RechargeManager::Instance().onSRecharge(credit);
  Pump(1);
  EXPECT_TRUE(queue->Contexts().empty());
  EXPECT_EQ(Said(), (Lines{S("got " + N(600) + " gold")}));
}

TEST_F(PaymentPanelTest, WeChatAndAlipayFailuresGoBackToTheChannels) {
  Show(kGold);
  Swipe(D::Left);
  DoubleTap();
  Said();
  // 9000 from Alipay and 0 from WeChat mean that the payment went through, but the gold comes with
  // the server's credit, so the panel neither speaks nor leaves Rechargeing.
  RechargeEvents::OnAlipayCode.Raise(9000);  // success: wait for the credit
  RechargeEvents::OnWXPayErrCode.Raise(0);
  Pump(1);
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(Panel()->State(), P::Menu::Rechargeing);
  RechargeEvents::OnWXPayErrCode.Raise(-1);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("wx failed")}));
  // The way back to the channels waits for the failure line to end, so the menu does not cut it
  // off.
  FinishSpeech();
  Pump(2);
  EXPECT_EQ(Panel()->State(), P::Menu::Menu);
  // The menu starts again at its first entry: the store is spoken although the web shop had been
  // chosen.
  EXPECT_EQ(Said(), (Lines{S("pay by:store")}));
  // Raised while the panel is already back in its menu, and still heard: the failure does not
  // depend on an order being under way.
  RechargeEvents::OnAlipayCode.Raise(4000);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("alipay failed")}));
}

TEST_F(PaymentPanelTest, OtherOpenersAreCheckedAgainstTheMinorsLimits) {
  (*safety)->age = 12;
  (*safety)->month = 170;
  // At age 12 the same product is refused with 170 spent this month and let through with 169, so
  // the two calls stand on either side of the limit. The line says what was already spent, not
  // what is left.
  Show(kGold);
  EXPECT_EQ(Said(), (Lines{S("limit " + N(170))}));
  FinishSpeech();
  Pump(2);
  EXPECT_FALSE(Shown());
  (*safety)->month = 169;
  Show(kGold);
  EXPECT_EQ(Said(), (Lines{S("pay by:store")}));
  Swipe(D::Up);
  (*safety)->age = 0;
  // Age 0 is refused with a line of its own, even for the product with the lowest price in the
  // table.
  Show(kOneRmb);
  EXPECT_EQ(Said(), (Lines{S("too young")}));
}

TEST_F(PaymentPanelTest, AnUnknownProductIsSaidAndThePanelHides) {
  // Two ways of having no product: a parameter with no value at all, and an id that has no row in
  // the table. Both must end in speech and a hidden panel, not in an empty menu.
  for (std::any param : {std::any(), std::any(99)}) {
    Show(param);
    EXPECT_EQ(Said(), (Lines{S("not open")}));
    FinishSpeech();
    Pump(2);
    EXPECT_FALSE(Shown());
  }
}

}  // namespace

}  // namespace payment_panel_test
