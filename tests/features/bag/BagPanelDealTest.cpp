// The bag's put-away in the trading house, walked with the player's gestures from a list: the
// count against the once limit and what is held, the fee against silver, the host's price
// dialog (its answers taken only while it is open), the summary, the request under the right
// deal row (a gem's row of kind 2), the answers and where each leaves the panel, and a request
// refused before sending.
#include <algorithm>
#include <tuple>

#include "app/AndroidSDKInterface.h"
#include "config/TradeTables.h"
#include "features/bag/BagPanelTestEnv.h"
#include "hub/DealEvents.h"

namespace bag_panel_deal_test {

namespace {
using namespace bagpaneltest;
using MarketInfo = hub::ITrade::MarketInfo;
using Put = std::tuple<int, std::int64_t, int, int>;

constexpr int kHerb = 201, kOre = 202;  // relics the trading house deals in
constexpr int kRuby = 301;              // a primary gem; an item row of kind 0 shares its id
constexpr int kHerbDeal = 11, kOreDeal = 12, kRubyAsItemDeal = 13, kRubyDeal = 21;
constexpr int kFee = 20;

cfg::DealCfg Deal(int id, int type, int cfgId, int once, int fee, int recommend) {
  cfg::DealCfg d;
  d.id = id, d.dealType = type, d.cfgId = cfgId, d.oncePutawayMaxNumber = once;
  d.putawaySilver = fee, d.recommendPrice = recommend;
  return d;
}

class BagDealTest : public BagPanelTest {
 protected:
  void SetUp() override {
    BagPanelTest::SetUp();
    cfg::ItemCfg herb, ore;
    herb.id = kHerb, herb.name = "herb", herb.type = 2;
    ore.id = kOre, ore.name = "ore", ore.type = 2;
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{herb, ore}));
    cfg::GemCfg ruby;
    ruby.id = kRuby, ruby.name = "ruby", ruby.type = 0;
    cfg::GemCfg::Load(tools::TableWriter::Write(std::vector<cfg::GemCfg>{ruby}));
    LoadDeals(5);
    others->deals = {{0, kHerb}, {0, kOre}, {2, kRuby}};
    // The herb has a commodity too, so the put-away is the operations menu's second cell.
    others->itemMarket[kHerb] = MarketInfo{1, 10, true, 0};
    others->silver = kFee;
    SetStrings(Texts({{P::TTS_SHUXUFEI, 2},
                      {P::TTS_TIP_NOT_MONEY, 1},
                      {P::TTS_TIP_CANCEL_INPUTPRICE, 0},
                      {P::TTS_TIP_NOT_DEAL, 0},
                      {P::TTS_TIP_PUTAWAY_MAX, 0},
                      {P::TTS_TIP_PUTAWAY_SUCCEED, 0},
                      {P::TTS_TIP_ZERO_RPICE, 0},
                      {Probe::kCannotDoNowText, 0}}));
    Items({{kHerb, 8}, {kOre, 2}});
    Gems({{kRuby, 4}});
    Show();
    Said();
  }

  void TearDown() override {
    cfg::ItemCfg::Reset();
    cfg::GemCfg::Reset();
    cfg::DealCfg::Reset();
    BagPanelTest::TearDown();
  }

  // The herb's row with its once limit; the ruby has an item row ahead of its gem row.
  static void LoadDeals(int herbOnce) {
    cfg::DealCfg::Load(tools::TableWriter::Write(std::vector<cfg::DealCfg>{
        Deal(kHerbDeal, 0, kHerb, herbOnce, kFee, 9), Deal(kOreDeal, 0, kOre, 0, kFee, 3),
        Deal(kRubyAsItemDeal, 0, kRuby, 1, 1, 1), Deal(kRubyDeal, 2, kRuby, 0, kFee, 50)}));
  }

  // From the relic list (the item at `index`) through the operations menu to the count.
  Probe ToCount(int index = 0) {
    Probe p = Probed();
    p.menu() = Menu::Relics;
    p.menuType() = MenuType::Relics;
    p.list() = {kHerb, kOre};
    p.page() = 0;
    p.allItemIndex() = index;
    DoubleTap();  // the operations menu
    EXPECT_EQ(p.menu(), Menu::CaoZuo);
    const auto& cells = p.caoZuoMenus();
    auto deal = std::find_if(cells.begin(), cells.end(), [](const auto& cell) {
      return cell.second == bag::BagPanel::CaoZuoMenu::DealSell;
    });
    EXPECT_NE(deal, cells.end());
    if (deal != cells.end()) p.caoZuoIndex() = deal->first;
    DoubleTap();
    EXPECT_EQ(p.menu(), Menu::DealSell);
    Said();
    return p;
  }
  // The same from the primary gem list.
  Probe ToGemCount() {
    Probe p = Probed();
    p.menu() = Menu::Primary;
    p.menuType() = MenuType::Gem;
    p.gemMenu() = bag::BagPanel::GemMenu::Primary;
    p.list() = {kRuby};
    p.page() = 0;
    p.gemIndex() = 0;
    DoubleTap();
    EXPECT_EQ(p.menu(), Menu::CaoZuo);
    DoubleTap();
    EXPECT_EQ(p.menu(), Menu::DealSell);
    Said();
    return p;
  }
  // On to the summary with `price` typed; the summary's speech is finished.
  void ToConfirm(Probe& p, int count, int price) {
    p.dealSellNum() = count;
    DoubleTap();
    ASSERT_EQ(p.menu(), Menu::InputPrice);
    DealEvents::OnInputDealPriceEnd.Raise(price);
    Pump(1);
    FinishSpeech();
    ASSERT_EQ(p.menu(), Menu::InputOk);
    Said();
  }
  void Right(int times) {
    for (int i = 0; i < times; ++i) Swipe(engine::SwipeDirection::Right);
  }

  static std::string T(int id) { return "t" + std::to_string(id); }
  static std::string T(int id, const std::vector<std::string>& args) {
    std::string t = T(id);
    for (const auto& a : args) t += "[" + a + "]";
    return t;
  }
};

// --- The count -------------------------------------------------------------------------------

TEST_F(BagDealTest, EnteringTheCountSpeaksTheCountTheOnceLimitAndTheRecommendedPrice) {
  EXPECT_EQ(HostCalls("InputDealPrice"), 0);
  Probe p = Probed();
  p.menu() = Menu::Relics;
  p.menuType() = MenuType::Relics;
  p.list() = {kHerb};
  p.allItemIndex() = 0;
  DoubleTap();
  Said();
  p.caoZuoIndex() = 1;
  p.dealSellNum() = 4;  // left from an earlier put-away
  DoubleTap();
  EXPECT_EQ(p.menu(), Menu::DealSell);
  EXPECT_EQ(p.dealSellNum(), 1);
  EXPECT_EQ(Said(), Lines{S(T(P::TTS_JIA_JIAN_TISHI) + T(P::TTS_SELL_NUM, {N(1)}) + "," +
                            T(P::TTS_TIP_ITEM_PRICE_BEFORE, {N(5), N(9), T(P::TTS_DIAMOND)}))});
  EXPECT_FALSE(Panel()->Owner().Find("m_menus")->ActiveSelf());
}

TEST_F(BagDealTest, RightSwipesStopAtTheOnceLimitWithItsTextOrSilentlyAtWhatIsHeld) {
  struct Case {
    int once, item, rights, count;
    bool limitSaid;
  } cases[] = {
      {5, 0, 4, 5, false},   // 8 herbs held, 5 a put-away
      {5, 0, 5, 5, true},    // the next one speaks the deal-limit text
      {0, 0, 9, 8, false},   // no limit: up to the 8 held, without a text
      {-1, 1, 3, 2, false},  // 2 ores held (its row has no limit either)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rights);
    LoadDeals(c.once);
    Probe p = ToCount(c.item);
    Right(c.rights);
    EXPECT_EQ(p.dealSellNum(), c.count);
    const Lines said = Said();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back() == S(T(P::TTS_DEAL_LIMIT)), c.limitSaid) << said.back();
    Swipe(engine::SwipeDirection::Up);
  }
}

TEST_F(BagDealTest, LeftSwipesStopAtOneAndASecondFingerStillStepsByOne) {
  Probe p = ToCount();
  p.dealSellNum() = 3;
  Swipe(engine::SwipeDirection::Left);
  EXPECT_EQ(p.dealSellNum(), 2);
  BagPanelTest::Swipe(engine::SwipeDirection::Left, 1, 1);
  EXPECT_EQ(p.dealSellNum(), 1);
  Swipe(engine::SwipeDirection::Left);
  EXPECT_EQ(p.dealSellNum(), 1);
  BagPanelTest::Swipe(engine::SwipeDirection::Right, 1, 1);
  EXPECT_EQ(p.dealSellNum(), 2);
  EXPECT_EQ(Said().back(), S(T(P::TTS_SELL_NUM, {N(2)}) + "," +
                             T(P::TTS_TIP_ITEM_PRICE_BEFORE, {N(5), N(9), T(P::TTS_DIAMOND)})));
}

// --- The fee and the price dialog --------------------------------------------------------------

TEST_F(BagDealTest, TheFeeIsCheckedAgainstSilverBeforeThePriceDialogOpens) {
  struct Case {
    std::int64_t silver;
    Menu menu;
    int dialogs;
  } cases[] = {{kFee - 1, Menu::DealSell, 0}, {kFee, Menu::InputPrice, 1}};
  int dialogs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silver);
    others->silver = c.silver;
    Probe p = ToCount();
    DoubleTap();
    EXPECT_EQ(p.menu(), c.menu);
    dialogs += c.dialogs;
    EXPECT_EQ(HostCalls("InputDealPrice"), dialogs);
    if (c.dialogs == 0) {
      EXPECT_EQ(Said(), Lines{S(T(P::TTS_TIP_NOT_MONEY, {"cur1"}) +
                                T(P::TTS_SHUXUFEI, {N(kFee), "cur1"}))});
    }
    EXPECT_TRUE(others->putaways.empty());
    Swipe(engine::SwipeDirection::Up);
  }
}

TEST_F(BagDealTest, ATypedPriceIsReadBackAsTheSummaryBeforeTheConfirmationIsTaken) {
  Probe p = ToCount();
  p.dealSellNum() = 3;
  DoubleTap();
  DealEvents::OnInputDealPriceEnd.Raise(120);
  Pump(1);
  const std::string diamond = T(P::TTS_DIAMOND);
  EXPECT_EQ(Said(), Lines{S(T(P::TTS_TIP_ITEM_PRICE_AFTER,
                              {N(120), diamond, N(3), N(360), diamond, N(kFee), "cur1"}))});
  // A double tap while the summary is still heard does not confirm.
  EXPECT_EQ(p.menu(), Menu::InputPrice);
  DoubleTap();
  EXPECT_TRUE(others->putaways.empty());
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::InputOk);
  EXPECT_EQ(p.dealPrice(), 120);
  // The idle repeat says the summary again.
  EXPECT_EQ(p.tipText(), T(P::TTS_TIP_ITEM_PRICE_AFTER,
                           {N(120), diamond, N(3), N(360), diamond, N(kFee), "cur1"}));
}

TEST_F(BagDealTest, APriceBelowOneIsRefusedAndTheCountComesBack) {
  for (int price : {0, -5}) {
    SCOPED_TRACE(price);
    Probe p = ToCount();
    p.dealSellNum() = 2;
    DoubleTap();
    DealEvents::OnInputDealPriceEnd.Raise(price);
    Pump(1);
    EXPECT_EQ(Said(), Lines{S(T(P::TTS_TIP_ZERO_RPICE))});
    FinishSpeech();
    EXPECT_EQ(p.menu(), Menu::DealSell);
    EXPECT_EQ(p.dealSellNum(), 2);
    EXPECT_EQ(Said(), Lines{S(T(P::TTS_JIA_JIAN_TISHI) + T(P::TTS_SELL_NUM, {N(2)}) + "," +
                              T(P::TTS_TIP_ITEM_PRICE_BEFORE, {N(5), N(9), T(P::TTS_DIAMOND)}))});
    Swipe(engine::SwipeDirection::Up);
  }
}

TEST_F(BagDealTest, ACancelledDialogGoesBackToTheOperationsMenuAtItsFirstCell) {
  Probe p = ToCount();
  EXPECT_EQ(p.caoZuoIndex(), 1);
  DoubleTap();
  DealEvents::OnCancelInputDealPrice.Raise();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S(T(P::TTS_TIP_CANCEL_INPUTPRICE))});
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::CaoZuo);
  EXPECT_EQ(p.caoZuoIndex(), 0);
  EXPECT_TRUE(Panel()->Owner().Find("m_menus")->ActiveSelf());
}

TEST_F(BagDealTest, TheDialogsAnswersAreTakenOnlyWhileItIsOpen) {
  // Before the dialog opens: neither answer moves the count.
  Probe p = ToCount();
  DealEvents::OnInputDealPriceEnd.Raise(50);
  DealEvents::OnCancelInputDealPrice.Raise();
  Pump(2);
  EXPECT_EQ(p.menu(), Menu::DealSell);
  EXPECT_EQ(Said(), Lines{});
  // After the first answer a second one (and a late cancel) is not taken.
  DoubleTap();
  DealEvents::OnInputDealPriceEnd.Raise(50);
  DealEvents::OnInputDealPriceEnd.Raise(70);
  DealEvents::OnCancelInputDealPrice.Raise();
  Pump(1);
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::InputOk);
  EXPECT_EQ(p.dealPrice(), 50);
  // A dialog left open when the bag closed is not the next showing's.
  DoubleTap();
  DealEvents::OnPutaway.Raise(0);
  Pump(1);
  FinishSpeech();
  ToCount();
  DoubleTap();
  Panel()->Hide();
  Pump(1);
  Show();
  Said();
  DealEvents::OnInputDealPriceEnd.Raise(90);
  Pump(2);
  EXPECT_EQ(Probed().menu(), Menu::Menu);
  EXPECT_EQ(Said(), Lines{});
}

// --- The request and its answer ------------------------------------------------------------------

TEST_F(BagDealTest, TheConfirmationSendsTheCountAndPriceUnderTheThingsRow) {
  Probe p = ToCount();
  ToConfirm(p, 3, 120);
  DoubleTap();
  EXPECT_EQ(p.menu(), Menu::DealSelling);
  EXPECT_EQ(others->putaways, (std::vector<Put>{{kHerbDeal, 0, 3, 120}}));
  // A gem goes under its row of kind 2, not the item row that shares its id.
  others->putaways.clear();
  DealEvents::OnPutaway.Raise(7);
  Pump(1);
  FinishSpeech();
  Probe g = ToGemCount();
  ToConfirm(g, 4, 15);
  DoubleTap();
  EXPECT_EQ(others->putaways, (std::vector<Put>{{kRubyDeal, 0, 4, 15}}));
  EXPECT_EQ(g.getDealCfgId(kRuby), kRubyDeal);
}

TEST_F(BagDealTest, EachAnswerIsSpokenAndLeavesForItsMenu) {
  struct Case {
    int result;
    std::string said;
    Menu after;
  } cases[] = {
      {0, T(P::TTS_TIP_PUTAWAY_SUCCEED), Menu::Relics},
      {3, T(P::TTS_TIP_PUTAWAY_MAX), Menu::CaoZuo},
      {8, T(P::TTS_TIP_PUTAWAY_MAX), Menu::CaoZuo},
      {9, T(P::TTS_TIP_PUTAWAY_MAX), Menu::CaoZuo},
      {6, T(P::TTS_TIP_NOT_MONEY, {"cur1"}), Menu::CaoZuo},
      {7, T(P::TTS_TIP_NOT_DEAL), Menu::CaoZuo},
      {42, "", Menu::DealSelling},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Probe p = ToCount(1);
    ToConfirm(p, 1, 10);
    DoubleTap();
    DealEvents::OnPutaway.Raise(c.result);
    Pump(1);
    EXPECT_EQ(Said(), c.said.empty() ? Lines{} : Lines{S(c.said)});
    FinishSpeech();
    EXPECT_EQ(p.menu(), c.after);
    if (c.after == Menu::Relics) {
      EXPECT_EQ(p.page(), 0);
      EXPECT_EQ(p.allItemIndex(), 0);
    }
    if (c.after == Menu::CaoZuo) {
      EXPECT_EQ(p.caoZuoIndex(), 0);
    }
  }
}

TEST_F(BagDealTest, AnAnswerMovesTheBagOnlyWhileItsRequestIsUnderWay) {
  Probe p = ToCount();
  DealEvents::OnPutaway.Raise(0);
  DealEvents::OnPutaway.Raise(3);
  Pump(2);
  EXPECT_EQ(p.menu(), Menu::DealSell);
  EXPECT_EQ(Said(), Lines{});
}

TEST_F(BagDealTest, AnAnswerWhoseSpeechIsRefusedStillLeavesForItsMenu) {
  Probe p = ToCount();
  ToConfirm(p, 1, 10);
  DoubleTap();
  HoldVoice();
  DealEvents::OnPutaway.Raise(3);
  Pump(3);
  EXPECT_EQ(p.menu(), Menu::CaoZuo);
}

TEST_F(BagDealTest, APutawayRefusedBeforeSendingIsSpokenAndGivesTheOperationsMenuBack) {
  others->putawayAccepted = false;
  Probe p = ToCount();
  ToConfirm(p, 2, 10);
  DoubleTap();
  EXPECT_EQ(others->putaways.size(), 1u);
  EXPECT_EQ(Said(), Lines{S(T(Probe::kCannotDoNowText))});
  EXPECT_EQ(p.menu(), Menu::DealSelling);
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::CaoZuo);
  EXPECT_TRUE(Panel()->Owner().Find("m_menus")->ActiveSelf());
}

TEST_F(BagDealTest, AfterASuccessTheThingsListComesBackOrTheMenuAboveAnEmptiedOne) {
  // Gems left: the primary list, bar 0, the page kept.
  Probe g = ToGemCount();
  ToConfirm(g, 1, 10);
  DoubleTap();
  DealEvents::OnPutaway.Raise(0);
  Pump(1);
  FinishSpeech();
  EXPECT_EQ(g.menu(), Menu::Primary);
  EXPECT_EQ(g.list(), std::vector<int>{kRuby});
  // The last ruby gone: its emptiness is said and the gem submenu opens.
  ToGemCount();
  ToConfirm(g, 4, 10);
  DoubleTap();
  Gems({});
  DealEvents::OnPutaway.Raise(0);
  Pump(1);
  FinishSpeech();
  EXPECT_EQ(g.menu(), Menu::Gem);
  EXPECT_EQ(Said(),
            (Lines{S(T(P::TTS_TIP_PUTAWAY_SUCCEED)), S(T(P::TTS_BAG_NO_ITEM) + T(P::TTS_CAISHI))}));
  // The last relic gone: the category menu.
  Probe p = ToCount();
  ToConfirm(p, 1, 10);
  DoubleTap();
  Items({});
  DealEvents::OnPutaway.Raise(0);
  Pump(1);
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::Menu);
  EXPECT_TRUE(Panel()->Owner().Find("m_menus")->ActiveSelf());
}

TEST_F(BagDealTest, WithoutItsDealRowTheCountIsNotEntered) {
  Probe p = Probed();
  p.menu() = Menu::Relics;
  p.menuType() = MenuType::Relics;
  p.list() = {kHerb};
  DoubleTap();
  cfg::DealCfg::Reset();
  p.caoZuoIndex() = 1;
  DoubleTap();
  EXPECT_EQ(p.menu(), Menu::CaoZuo);
  EXPECT_EQ(Said().back(), S(T(P::TTS_TIP_NOT_DEAL)));
}

}  // namespace

}  // namespace bag_panel_deal_test
