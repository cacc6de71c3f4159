// The recharge panel on the sample layouts, table fixtures, the fake speech and gestures: the
// currencies by the trading house, the products of a currency in file order, product × offers ×
// card → speech (prices with hundredths, an unused two-for-one, the leaves in all, the rebate
// while the card is open, a single-recharge offer with purchases left), the minors' refusal and
// the payment panel opened with the product, and the steps back; its words end when it hides.

#include <gtest/gtest.h>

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
#include "config/RechargeTables.h"
#include "features/recharge/RechargeModule.h"
#include "features/recharge/pay/PaymentPanel.h"
#include "features/recharge/pay/PrivilegeCardManager.h"
#include "features/recharge/pay/RechargeManager.h"
#include "features/recharge/pay/RechargeMsg.h"
#include "features/recharge/pay/RechargePanel.h"
#include "features/recharge/pay/SpendingLimits.h"
#include "hub/IAccountSafety.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace recharge_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = RechargePanel;

// The path starts from this source file's directory and goes up three levels, so the layouts are
// found relative to the source and not to the build output.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
  int Level() override { return 10; }
};
// Every function is open except the trading house, which follows deal; that one answer decides
// whether the leaf entry is offered.
struct FakeGuide : hub::IGuide {
  bool deal = true;
  bool IsFunctionOpen(int function) override { return function != P::FN_DEAL || deal; }
};
// The defaults describe an adult who has spent nothing this month, so the spending limit stays
// silent unless a test changes them.
struct FakeSafety : hub::IAccountSafety {
  int age = 30;
  int month = 0;
  int Age() override { return age; }
  int MonthRecharge() override { return month; }
};

class RechargePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    recharge::RegisterRechargeViews(views);
    std::string className, error;
    // Both layouts are built into the test's package directory first, since the panels shown later
    // are loaded from there.
    for (const char* layout : {"RechargePanel.json", "PaymentPanel.json"})
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::IS_SHOW_XSOLLAPAY = true;
    // This must equal the id of the rebate row loaded below, or an open card would find no rebates
    // to speak.
    cfg::Consts::PRIVILEGE_CARD_CFG_ID = 1;
    // Each text keeps only the placeholders its test needs, and their numbers follow the panel's
    // argument order: the gold offer's percent is argument 2, while the leaf offer has the percent
    // at 0 and the amount at 1.
    SetStrings({{P::TTS_RECHARGE_MENU, "recharge,"},
                {P::TTS_GOLD, "gold"},
                {P::TTS_LEAF, "leaves"},
                {P::TTS_GOLD_MENU, "gold shop,"},
                {P::TTS_LEAF_MENU, "leaf shop,"},
                {P::TTS_HOW_RMB, "{0} yuan"},
                {P::TTS_RECHARGE_YUANBAO, "gives {0} gold,"},
                {P::TTS_RECHARGE_LEAF, "gives {0} leaves,"},
                {P::TTS_TWO_FOR_ONE, "offer {2} percent,"},
                {P::TTS_TWO_FOR_ONE_LEAF, "offer {0} percent {1} leaves,"},
                {P::TTS_PRIVILEGE, "rebate {0},"},
                {P::TTS_PRIVILEGE_LEAF, "leaf rebate {0},"},
                {P::TTS_SINGLERECHARGE, "single {1} left,"},
                {P::TTS_DOUBLE, "tap to buy"},
                {recharge::SpendingLimits::TTS_AGE_SIXTEEN_UNDER, "limit {0}"},
                {PaymentPanel::TTS_XSOLLA, "web shop"},
                {PaymentPanel::TTS_PAY_MENU, "pay by"}});
    std::vector<cfg::RechargeCfg> products;
    // Types 0 and 5 are the gold and leaf products. Product 9 has type 1 and sits between the two
    // gold ones, so gold index 1 being product 2 shows that it is filtered out and file order is
    // kept.
    for (auto [id, type, rmb, amount] : {std::tuple{1, 0, 3000, 300}, std::tuple{9, 1, 3000, 0},
                                         std::tuple{2, 0, 2999, 299}, std::tuple{3, 5, 600, 60}}) {
      cfg::RechargeCfg r;
      r.id = id;
      r.type = type;
      r.rmb = rmb;
      r.goldOrDiamond = amount;
      products.push_back(r);
    }
    cfg::RechargeCfg::Load(tools::TableWriter::Write(products));
    cfg::TwoForOneCfg two;
    two.id = 7;
    two.percent = 50;
    cfg::TwoForOneCfg::Load(tools::TableWriter::Write(std::vector<cfg::TwoForOneCfg>{two}));
    cfg::SingleRechargeCfg single;
    single.id = 4;
    // Three purchases are allowed in all, so the spoken remainder is 3 minus the times already
    // used.
    single.rechargeNum = 3;
    cfg::SingleRechargeCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::SingleRechargeCfg>{single}));
    cfg::PrivilegeRebateCfg card;
    card.id = 1;
    // Products 1 and 3 have a rebate, 100 and 10; product 2 has none.
    card.rechargeRebate = {cfg::Rebates{1, 100}, cfg::Rebates{3, 10}};
    cfg::PrivilegeRebateCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::PrivilegeRebateCfg>{card}));
    // The fakes sit in optionals so that TearDown can drop them at a fixed point, before the base
    // fixture is taken down.
    role.emplace();
    guide.emplace();
    safety.emplace();
    RechargeManager::Reset();
    RechargeManager::Instance().Init();
    PrivilegeCardManager::Reset();
  }
  void TearDown() override {
    RechargeManager::Reset();
    PrivilegeCardManager::Reset();
    for (auto reset : {&cfg::RechargeCfg::Reset, &cfg::TwoForOneCfg::Reset,
                       &cfg::SingleRechargeCfg::Reset, &cfg::PrivilegeRebateCfg::Reset})
      reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::IS_SHOW_XSOLLAPAY = false;
    cfg::Consts::PRIVILEGE_CARD_CFG_ID = 0;
    role.reset();
    guide.reset();
    safety.reset();
    PanelTest::TearDown();
  }
  // Sends a full list of one offer, so it replaces any offer held before. A used offer is still in
  // the list; what differs is that its id 7 is also in the used set.
  void Offer(int product, bool used) {
    recharge::msg::STwoForOnes m;
    recharge::msg::TwoForOneInfo o;
    o.twoForOneCfgId = 7;
    o.rechargeCfgId = product;
    m.setTwoForOneInfo = {o};
    if (used) m.setHaveRechargedTwoForOneCfgId = {7};
    m.handle();
  }
  void Single(int product, int times) {
    recharge::msg::SSingleRechargeOpen m;
    m.singleRechargeInfo.singleRechargeId = 4;
    m.singleRechargeInfo.rechargeId = product;
    m.singleRechargeInfo.rechargeTimes = times;
    m.handle();
  }
  // Calls the manager directly instead of handle(): this fixture resets the card manager but does
  // not initialise it, so the message's handler list is not relied on.
  void CardOpen(bool open) {
    privilegecard::msg::SPrivilegeCard m;
    m.openPrivilegeCard = open;
    PrivilegeCardManager::Instance().OnSPrivilegeCard(m);
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, {});
    Pump();
  }
  // May be null while the panel has not been created, as the payment check in the minors' test
  // allows for.
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  PaymentPanel* Payment() { return ViewManager::GetInstance().GetView<PaymentPanel>(); }
  // Raises the touch event for an entry by its index in the current list, so its meaning depends
  // on the menu the panel is in.
  void Select(int index) {
    ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // Expected numbers go through the same conversion the panel uses, so the tests do not depend on
  // how a number is spelled for speech.
  static std::string N(const std::string& s) { return Utils::GetNumberTTSText(s); }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::IAccountSafety, FakeSafety>> safety;
};

TEST_F(RechargePanelTest, LeavesAreOfferedOnlyWithTheTradingHouseOpen) {
  (*guide)->deal = false;
  Show();
  EXPECT_EQ(Said(), (Lines{S("recharge,gold")}));
  // With the trading house closed the list ends at index 0, and touching beyond it must say
  // nothing.
  Select(1);  // no second entry
  EXPECT_TRUE(Said().empty());
  Swipe(D::Up);
  (*guide)->deal = true;
  // The panel is shown again after the change because the entries are chosen when it opens.
  Show();
  Said();
  Select(1);
  EXPECT_EQ(Said(), (Lines{S("leaves")}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), P::Menu::Leaf);
  // Product 3 is the one row of the leaf type.
  EXPECT_EQ(Panel()->Products(), (std::vector<int>{3}));
  // Up steps back to the currencies, then hides the panel.
  Said();
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), P::Menu::Menu);
  EXPECT_EQ(Said(), (Lines{S("recharge,gold")}));
  Swipe(D::Up);
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(RechargePanelTest, HidingThePanelEndsItsWords) {
  Show();
  EXPECT_EQ(Said(), (Lines{S("recharge,gold")}));
  // Speech must still be running here, or the last check would pass without the panel having
  // stopped anything.
  ASSERT_TRUE(tts->IsSpeaking());
  Swipe(D::Up);
  EXPECT_FALSE(Panel()->IsShow());
  EXPECT_FALSE(tts->IsSpeaking()) << "what comes next is not talked over";
}

TEST_F(RechargePanelTest, EachProductSaysItsPriceItsOffersAndTheRebate) {
  struct Case {
    const char* what;
    bool leaf;
    int index;
    std::function<void()> set;
    std::string heard;
  };
  // Prices are stored in hundredths, so 3000 is heard as 30 and 2999 as 29.99. An unused offer
  // replaces the "gives" words, a used one brings them back. The leaf offer says the total: 60
  // plus 50 percent is 90. One purchase of three leaves 2, and three leave no single offer to
  // mention.
  const std::vector<Case> cases = {
      {"plain", false, 0, [] {},
       "gold shop," + N("30") + " yuan,gives " + N("300") + " gold,tap to buy"},
      {"hundredths", false, 1, [] {}, N("29.99") + " yuan,gives " + N("299") + " gold,tap to buy"},
      {"unused offer", false, 0, [this] { Offer(1, false); },
       "gold shop," + N("30") + " yuan,offer " + N("50") + " percent,tap to buy"},
      {"used offer", false, 0, [this] { Offer(1, true); },
       "gold shop," + N("30") + " yuan,gives " + N("300") + " gold,tap to buy"},
      {"card open", false, 0, [this] { CardOpen(true); },
       "gold shop," + N("30") + " yuan,gives " + N("300") + " gold,rebate " + N("100") +
           ",tap to buy"},
      {"single with purchases left", false, 1, [this] { Single(2, 1); },
       N("29.99") + " yuan,gives " + N("299") + " gold,single " + N("2") + " left,tap to buy"},
      {"single used up", false, 1, [this] { Single(2, 3); },
       N("29.99") + " yuan,gives " + N("299") + " gold,tap to buy"},
      {"leaf offer", true, 0, [this] { Offer(3, false); },
       "leaf shop," + N("6") + " yuan,offer " + N("50") + " percent " + N("90") +
           " leaves,tap to buy"},
      {"leaf rebate", true, 0, [this] { CardOpen(true); },
       "leaf shop," + N("6") + " yuan,gives " + N("60") + " leaves,leaf rebate " + N("10") +
           ",tap to buy"},
  };
  for (const Case& c : cases) {
    // Offers from the case before are dropped. The card is closed separately because its state
    // lives in another manager.
    RechargeManager::Instance().ClearRoleState();
    CardOpen(false);
    c.set();
    Show();
    // Index 1 is the leaf entry; without this touch the double tap opens gold, the first entry.
    if (c.leaf) Select(1);
    DoubleTap();
    if (c.index != 0) {
      // Drops the words spoken on entering the shop, so for index 1 the expected text has no shop
      // name in front.
      Said();
      Select(c.index);
    }
    const Lines said = Said();
    ASSERT_FALSE(said.empty()) << c.what;
    // Only the last line is compared, since showing the panel and moving through the currencies
    // speak lines of their own.
    EXPECT_EQ(said.back(), S(c.heard)) << c.what;
    Swipe(D::Down);
  }
}

TEST_F(RechargePanelTest, AMinorIsRefusedAndOthersGoOnToPay) {
  (*safety)->age = 12;
  (*safety)->month = 170;
  Show();
  // The first double tap enters the gold shop at product 1; the second one tries to buy it.
  DoubleTap();
  Said();
  DoubleTap();
  // Product 1 costs 30 yuan, so a month at 170 would reach 200 and is refused, while 169 below
  // would reach 199 and goes on. The number spoken is the 170 from the month so far.
  EXPECT_EQ(Said(), (Lines{S("limit " + N("170"))}));
  // Both outcomes are a refusal: the payment panel was never created, or it exists and is hidden.
  EXPECT_TRUE(Payment() == nullptr || !Payment()->IsShow());
  (*safety)->month = 169;
  DoubleTap();
  Pump(2);
  ASSERT_NE(Payment(), nullptr);
  EXPECT_TRUE(Payment()->IsShow());
  // The payment panel receives the product's id, 1, and not its position in the list, which is 0.
  EXPECT_EQ(Payment()->ProductId(), 1);
}

}  // namespace

}  // namespace recharge_panel_test
