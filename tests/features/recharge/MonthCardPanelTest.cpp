// The month card on the sample layouts, table fixtures, the fake speech and gestures: held card
// × selected card → speech (the price with its hundredths), and → what a double tap does (the
// payment panel with the card's product, or the refusal), the message mirrored, a logout.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RechargeTables.h"
#include "engine/Gestures.h"
#include "features/recharge/RechargeModule.h"
#include "features/recharge/pay/MonthCardManager.h"
#include "features/recharge/pay/MonthCardMsg.h"
#include "features/recharge/pay/MonthCardPanel.h"
#include "features/recharge/pay/PaymentPanel.h"
#include "hub/IAccountSafety.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace month_card_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = MonthCardPanel;

// Resolved from this source file's folder, three steps above which lies the folder with the data,
// so the tests do not depend on where they are started.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
};
// An adult: the payment panel's minors' check lets the card through.
struct Adult : hub::IAccountSafety {
  int Age() override { return 30; }
};

// Drives the card panel with its real manager over three cards and their products. Hold() sets the
// held card as the server would, Show() opens the panel, and Select(), DoubleTap() and Swipe() act
// on it; the checks read the recorded speech. The payment panel's views and layout are needed too,
// because buying a card opens it.
class MonthCardPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    recharge::RegisterMonthCardViews(views);
    recharge::RegisterRechargeViews(views);
    std::string className, error;
    for (const char* layout : {"MonthCardPanel.json", "PaymentPanel.json"})
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // Switches on the payment entry whose text is "web shop", which the purchase test expects to
    // hear. This and the touch time are global, so TearDown sets both back.
    cfg::Consts::IS_SHOW_XSOLLAPAY = true;
    SetStrings({{P::TTE_MENU, "cards,"},
                {P::TTS_BUY_MONTH_CARD_ONE, "buy for {0} {1} now {2} daily {3}"},
                {P::TTS_BUY_MONTH_CARD_FIVE, ",first"},
                {P::TTS_BUY_MONTH_CARD_TWO, ",another"},
                {P::TTS_BUY_MONTH_CARD_THREE, "{0} days left daily {1}"},
                {P::TTS_BUY_MONTH_CARD_FOUR, "{0} held, {1} above {2}"},
                {P::TTS_NOT_REPETITION_BUY, "{0} already held"},
                {PaymentPanel::TTS_XSOLLA, "web shop"},
                {PaymentPanel::TTS_PAY_MENU, "pay by:"}});
    std::vector<cfg::RechargeCfg> products;
    std::vector<cfg::MonthCardCfg> cards;
    // Prices are in hundredths: 2999 is spoken as 29.99 and 9800 as 98, without empty decimals.
    // Product ids are the card id plus 10, so a test can tell whether the product or the card
    // itself was passed on.
    for (auto [id, name, rmb] :
         {std::tuple{1, "small", 2999}, std::tuple{2, "mid", 5000}, std::tuple{3, "big", 9800}}) {
      cfg::RechargeCfg r;
      r.id = 10 + id;
      r.rmb = rmb;
      r.type = 1;
      r.name = name;
      products.push_back(r);
      cfg::MonthCardCfg c;
      c.id = id;
      c.rechargeCfgId = 10 + id;
      cards.push_back(c);
    }
    cfg::RechargeCfg::Load(tools::TableWriter::Write(products));
    cfg::MonthCardCfg::Load(tools::TableWriter::Write(cards));
    role.emplace();
    adult.emplace();
    // The manager starts on a fresh instance once the tables and both hub fakes are in place, so
    // no card held in an earlier test is left over.
    MonthCardManager::Reset();
    MonthCardManager::Instance().Init();
  }
  void TearDown() override {
    MonthCardManager::Reset();
    cfg::RechargeCfg::Reset();
    cfg::MonthCardCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::IS_SHOW_XSOLLAPAY = false;
    role.reset();
    adult.reset();
    PanelTest::TearDown();
  }
  // Goes through the message's handler, so the manager mirrors the values as it would from the
  // server. A card of 0 means that none is held.
  void Hold(int card, int days) {
    monthcard::msg::SMonthCard m;
    m.monthCardCfgId = card;
    m.leftDays = days;
    m.handle();
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, {});
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  PaymentPanel* Payment() { return ViewManager::GetInstance().GetView<PaymentPanel>(); }
  // The index counts cells from 0 while card ids count from 1, so Select(2) is card 3, "big".
  void Select(int index) {
    ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  static std::string N(const std::string& s) { return Utils::GetNumberTTSText(s); }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IAccountSafety, Adult>> adult;
};

TEST_F(MonthCardPanelTest, TheHeldCardDecidesWhatEachCardSays) {
  struct Case {
    int held;
    int selected;
    std::string heard;
  };
  // The rewards of the rows' unknown drops are empty.
  const std::string smallOffer = "buy for " + N("29.99") + " small now daily ";
  const std::string bigOffer = "buy for " + N("98") + " big now daily ";
  // With "mid" held, the cheaper card is refused by name, the held one tells its remaining days,
  // and the dearer one is still offered. The opening "cards," belongs to the line spoken on
  // showing the panel, so only the cases for cell 0 contain it.
  const std::vector<Case> cases = {
      {0, 0, "cards,small," + smallOffer + ",first"},
      {0, 2, "big," + bigOffer + ",another"},
      {2, 0, "cards,small,mid held, mid above small"},
      {2, 1, "mid," + N("12") + " days left daily"},
      {2, 2, "big," + bigOffer + ",another"},
  };
  for (const Case& c : cases) {
    Hold(c.held, 12);
    Show();
    // Showing the panel already speaks cell 0. For another cell that first line is discarded
    // before the selection, so one line remains to compare.
    if (c.selected != 0) {
      Said();
      Select(c.selected);
    }
    EXPECT_EQ(Said(), (Lines{S(c.heard)})) << c.held << " held, card " << c.selected;
    // Closing the panel makes the next case open it anew, with its menu text and the card that
    // Hold() sets next.
    Swipe(D::Up);
    EXPECT_FALSE(Panel()->IsShow());
  }
}

// A reward closes its own sentence with "。"; inside the card's sentence the offer's text
// punctuates after it, so no stop stands before its "，".
TEST_F(MonthCardPanelTest, TheRewardsSitInTheOfferWithoutTheirOwnStop) {
  SetStrings({{P::TTE_MENU, "cards,"},
              {P::TTS_BUY_MONTH_CARD_ONE, "buy for {0} {1} now {2}，daily {3}"},
              {P::TTS_BUY_MONTH_CARD_FIVE, "，first"},
              {P::TTS_BUY_MONTH_CARD_THREE, "{0} days left，daily {1}"},
              {Utils::TTS_DROP_SILVER, "silver"}});
  cfg::DropMainCfg now, daily;
  now.id = 900;
  now.silver = 300;
  daily.id = 901;
  daily.silver = 50;
  cfg::DropMainCfg::Load(tools::TableWriter::Write(std::vector<cfg::DropMainCfg>{now, daily}));
  // Replaces the three cards with a single one that has both an immediate and a daily drop. It
  // points at product 11 from SetUp, so the price is still 29.99.
  cfg::MonthCardCfg card;
  card.id = 1;
  card.rechargeCfgId = 11;
  card.atOnceDropMainCfgId = 900;
  card.dailyDropMainCfgId = 901;
  cfg::MonthCardCfg::Load(tools::TableWriter::Write(std::vector<cfg::MonthCardCfg>{card}));
  const std::string price = N("29.99");
  const std::string silver300 = Utils::GetNumberTTSText(300) + "silver";
  const std::string silver50 = Utils::GetNumberTTSText(50) + "silver";
  struct Case {
    int held;
    std::string heard;
  };
  // Without a card the offer names both rewards, 300 silver now and 50 daily. Once the card is
  // held only the daily 50 is spoken, since the immediate part belongs to the purchase.
  const Case cases[] = {
      {0, "cards,small,buy for " + price + " small now " + silver300 + "，daily " + silver50 +
              "，first"},
      {1, "cards,small," + N("12") + " days left，daily " + silver50},
  };
  for (const Case& c : cases) {
    Hold(c.held, 12);
    Show();
    EXPECT_EQ(Said(), (Lines{S(c.heard)})) << c.held;
    Swipe(D::Up);
  }
  // The drop table is loaded by this test alone and the fixture's TearDown does not clear it, so
  // it is reset here to keep its rows out of later tests.
  cfg::DropMainCfg::Reset();
}

TEST_F(MonthCardPanelTest, ADoubleTapBuysALowerOrNoCardAndRefusesTheOthers) {
  Hold(2, 12);
  Show();
  Said();
  // Nothing has been selected yet, so the double tap acts on cell 0, where the panel opens. The
  // refusal repeats the text spoken for that card.
  DoubleTap();  // card 1, below the held one
  EXPECT_EQ(Said(), (Lines{S("mid held, mid above small")}));
  Select(1);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("mid already held")}));
  Select(2);
  Said();
  DoubleTap();
  Pump(2);
  // The ASSERT stops the test if the payment panel did not open, because the lines after it
  // dereference the pointer.
  ASSERT_NE(Payment(), nullptr);
  EXPECT_TRUE(Payment()->IsShow());
  // Card 3 passes on its product id, 10 + 3, not its own id.
  EXPECT_EQ(Payment()->ProductId(), 13);
  EXPECT_EQ(Said(), (Lines{S("pay by:web shop")}));
}

TEST_F(MonthCardPanelTest, ALogoutForgetsTheCard) {
  Hold(3, 20);
  EXPECT_EQ(MonthCardManager::Instance().MonthCardCfgId(), 3);
  EXPECT_EQ(MonthCardManager::Instance().LeftDays(), 20);
  // Both values were seen to be set just before, so the zeros that follow come from the clearing
  // and not from a manager that had not taken the message.
  MonthCardManager::Instance().ClearRoleState();
  EXPECT_EQ(MonthCardManager::Instance().MonthCardCfgId(), 0);
  EXPECT_EQ(MonthCardManager::Instance().LeftDays(), 0);
}

}  // namespace

}  // namespace month_card_panel_test
