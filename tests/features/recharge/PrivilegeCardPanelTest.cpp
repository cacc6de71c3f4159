// The privilege card panel on the sample layouts, table fixtures, a frozen UTC clock, the fake
// speech and gestures: cell × card state → speech (the days left from UTC now, the price with
// its hundredths, extra times above 0 only, rebates without product 0 skipped), and the double
// tap that buys through the payment panel or says the card is held.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "engine/Device.h"
#include "features/recharge/RechargeModule.h"
#include "features/recharge/pay/PaymentPanel.h"
#include "features/recharge/pay/PrivilegeCardManager.h"
#include "features/recharge/pay/PrivilegeCardPanel.h"
#include "hub/IAccountSafety.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace privilege_card_panel_test {

namespace {

using Lines = std::vector<std::string>;
using P = PrivilegeCardPanel;

// From tests/features/recharge three steps up lead to the project root. The path is built from
// __FILE__, so the sources must still be reachable where the test runs.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
// Seconds since the epoch. End times are given as offsets from this, and the sum must still fit
// the message's 32-bit field.
constexpr std::int64_t kNow = 1800000000;

struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
};
struct Adult : hub::IAccountSafety {
  int Age() override { return 30; }
};

class PrivilegeCardPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // Both panels are registered and built, since a double tap on the buy cell opens the payment
    // panel from the card panel.
    ui::ViewRegistry views;
    recharge::RegisterPrivilegeCardViews(views);
    recharge::RegisterRechargeViews(views);
    std::string className, error;
    // A failed build ends SetUp here and the test body is skipped, but TearDown still runs, so it
    // has to cope with fakes that were not yet created.
    for (const char* layout : {"PrivilegeCardPanel.json", "PaymentPanel.json"})
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::IS_SHOW_XSOLLAPAY = true;
    cfg::Consts::PRIVILEGE_CARD_CFG_ID = 1;
    engine::Device::SetUtcNow(engine::Device::TimePoint(std::chrono::seconds(kNow)));
    // Short stand-alone words make each part of a spoken line easy to tell apart. Brackets mark
    // the pieces that are repeated or left out, so a missing or extra one shows in the comparison.
    SetStrings({{P::TTS_MENU, "card,"},
                {P::TTS_BUY, "buy"},
                {P::TTS_PRIVILEGE_ONE, "bonuses"},
                {P::TTS_PRIVILEGE_TWO, "times"},
                {P::TTS_PRIVILEGE_THREE, "rebates"},
                {P::TTS_ALREADY, "held"},
                {P::TTS_ALREADY_BUY, "{0} held {1} days"},
                {P::TTS_DOUBLETAP_BUY, "{0} yuan for {1}"},
                {P::TTS_PRIVILEGE_TWO_INFO, "atk {0} hp {1} pdef {2} mdef {3}"},
                {P::TTS_PRIVILEGE_FOUR_INFO_TWO, "[{0} gives {1}]"},
                {P::TTS_CISHU_ONE, "[ladder {0}]"},
                {P::TTS_CISHU_TWO, "[copper {0}]"},
                {P::TTS_CISHU_THREE, "[silver {0}]"},
                {P::TTS_CISHU_FORE, "[grab {0}]"},
                {P::TTS_CISHU_BUDDYWISH, "[wish {0}]"},
                {P::TTS_ONLY_GOLD, "gold only"},
                {PaymentPanel::TTS_XSOLLA, "web shop"},
                {PaymentPanel::TTS_PAY_MENU, "pay by"}});
    std::vector<cfg::RechargeCfg> products;
    // Prices are in hundredths: 9850 is spoken as 98.5 and 3000 as 30.
    for (auto [id, rmb] : {std::pair{20, 9850}, std::pair{3, 3000}}) {
      cfg::RechargeCfg r;
      r.id = id;
      r.rmb = rmb;
      r.type = 2;
      r.name = id == 20 ? "gold card" : "gold";
      products.push_back(r);
    }
    cfg::RechargeCfg::Load(tools::TableWriter::Write(products));
    cfg::PrivilegeRebateCfg card;
    card.id = 1;
    // Links the card to product 20, which supplies the price and the spoken name gold card; the
    // card's own name is left unset.
    card.rechargeCfgId = 20;
    card.atkAddition = 30;
    card.hpAddition = 200;
    card.phyDefAddition = 11;
    card.magDefAddition = 12;
    // Just the ladder and grab times are set, so the copper, silver and wish pieces must be absent
    // from the times cell.
    card.extraLadderTimes = 2;
    card.extraGrabTimes = 1;
    // The first entry names product 0 and is skipped. The second becomes [30 gives 300], 30 being
    // the price of product 3.
    card.rechargeRebate = {cfg::Rebates{0, 5}, cfg::Rebates{3, 300}};
    cfg::PrivilegeRebateCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::PrivilegeRebateCfg>{card}));
    role.emplace();
    adult.emplace();
    PrivilegeCardManager::Reset();
  }
  void TearDown() override {
    PrivilegeCardManager::Reset();
    cfg::RechargeCfg::Reset();
    cfg::PrivilegeRebateCfg::Reset();
    cfg::Consts::IS_SHOW_XSOLLAPAY = false;
    cfg::Consts::PRIVILEGE_CARD_CFG_ID = 0;
    engine::Device::SetUtcNow(std::nullopt);
    role.reset();
    adult.reset();
    PanelTest::TearDown();
  }
  // Calls the manager's handler directly, so this fixture needs no Init to register it.
  void Card(bool open, std::int64_t endsIn) {
    privilegecard::msg::SPrivilegeCard m;
    m.openPrivilegeCard = open;
    m.endTime = static_cast<std::int32_t>(kNow + endsIn);
    PrivilegeCardManager::Instance().OnSPrivilegeCard(m);
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, {});
    Pump();
  }
  // Raises the touch menu's selection event with the cell's index, then gives the panel one frame
  // to speak.
  void Select(int index) {
    ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  // Can be null while the payment panel has not been created, so callers check before using it.
  PaymentPanel* Payment() { return ViewManager::GetInstance().GetView<PaymentPanel>(); }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // Uses the game's own number wording, so expected lines follow it and do not fix how digits are
  // spoken.
  static std::string N(const std::string& s) { return Utils::GetNumberTTSText(s); }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IAccountSafety, Adult>> adult;
};

TEST_F(PrivilegeCardPanelTest, EachCellSaysWhatTheCardGives) {
  struct Case {
    bool open;
    std::int64_t endsIn;
    int cell;
    std::string heard;
  };
  // Days are whole days left, rounded down: 36 hours are 1.5 days and give 一, 12 hours give 零.
  // Cells 1 to 3 describe the card's row, so the end time does not appear in them.
  const std::vector<Case> cases = {
      {false, 0, 0, "card,buy," + N("98.5") + " yuan for gold card"},
      {true, 36 * 3600, 0, "card,buy,gold card held 一 days"},
      {true, 12 * 3600, 0, "card,buy,gold card held 零 days"},
      {true, 0, 1,
       "bonuses,atk " + N("30") + " hp " + N("200") + " pdef " + N("11") + " mdef " + N("12")},
      {true, 0, 2, "times,[ladder " + N("2") + "][grab " + N("1") + "]"},
      {true, 0, 3, "rebates,[" + N("30") + " gives " + N("300") + "]gold only"},
  };
  for (const Case& c : cases) {
    Card(c.open, c.endsIn);
    Show();
    // Opening the panel already speaks cell 0 behind the menu title. For the other cells that line
    // is thrown away first, so that the selected cell's line stands alone.
    if (c.cell != 0) {
      Said();
      Select(c.cell);
    }
    EXPECT_EQ(Said(), (Lines{S(c.heard)})) << "cell " << c.cell << ", open " << c.open;
    Swipe(engine::SwipeDirection::Up, 2.0f);  // a slow swipe still leaves
    // The panel must be closed before the next case, because Show has to open it again to speak
    // the new card state.
    EXPECT_FALSE(ViewManager::GetInstance().GetView<P>()->IsShow());
  }
}

TEST_F(PrivilegeCardPanelTest, TheBuyCellBuysOrSaysTheCardIsHeld) {
  Card(true, 86400);
  Show();
  Said();
  // No selection is needed: the panel opens on cell 0, the buy cell.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("held")}));
  // Either the payment panel was never created or it is hidden; both mean that nothing was offered
  // for sale.
  EXPECT_TRUE(Payment() == nullptr || !Payment()->IsShow());
  Select(1);
  Said();
  DoubleTap();  // not the buy cell: nothing
  EXPECT_TRUE(Said().empty());
  Select(0);
  // The card closes while the panel is on show. The tap must therefore look at the state of that
  // moment, not at the state the panel opened with.
  Card(false, 0);
  Said();
  DoubleTap();
  Pump(2);
  ASSERT_NE(Payment(), nullptr);
  EXPECT_TRUE(Payment()->IsShow());
  // The product comes from the card row's rechargeCfgId, 20, not from the row's own id, 1.
  EXPECT_EQ(Payment()->ProductId(), 20);
}

}  // namespace

}  // namespace privilege_card_panel_test
