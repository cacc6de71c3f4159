// The medal panel on the fake speech engine against the scripted game server: its levels walked
// with scripted gestures, the text ids spoken in order, the medal entries with their nine
// parts, the cost checks that send nothing, the exchange and its answers, the return after a
// result speech (also a refused one), the paging of the held medals, the close swipe during an
// exchange, and the fresh sworn soul opened by another panel.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "features/masks/MasksTestEnv.h"
#include "features/masks/MedalPanel.h"
#include "hub/IRelations.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "hub/SwornEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace medal_panel_test {

namespace {

using engine::SwipeDirection;
using masks::MedalPanel;
using Menu = MedalPanel::Menu;
using namespace medal::msg;
using maskstest::Lines;
using P = MedalPanel;

// Ties gold's item cost, the ItemCfg row named "stone", the bag counts and the itemId in the
// scripted replies together; they have to use the same id.
constexpr int kStone = 900;

struct FakeRole : hub::IRole {
  std::map<int, std::int64_t> money;
  int Level() override { return 10; }
  // A currency missing from the map is short even for a count of 0, and a balance equal to the
  // count is enough, so {0, 100} covers gold's price of 100.
  bool MoneyEnough(int currency, std::int64_t count) override {
    auto it = money.find(currency);
    return it != money.end() && it->second >= count;
  }
};

struct FakeTrade : hub::ITrade {
  // The trailing "s" shows that the caller asked for the speech form: "cur0s" in an expected line
  // fails if the panel passes tts as false.
  std::string GetCurrencyType(int currency, bool tts) override {
    return "cur" + std::to_string(currency) + (tts ? "s" : "");
  }
};

struct FakeRelations : hub::IRelations {
  bool answers = true;
  std::vector<int> asked;
  // The id is recorded before the answer is given, so refused requests show up in `asked` too.
  bool RefreshSwornSoul(int medalId) override {
    asked.push_back(medalId);
    return answers;
  }
};

// Builds a medal without any cost. The currency types have to be -1 because 0 is a real currency
// here (gold is priced in it). activeCondition 1 points at the "win" row and at the condition info
// delivered in SetUp, and activeTimes 3 is what the spoken "exchanges left" counts down from.
cfg::MedalCfg Medal(int id, const std::string& name, bool shown = true) {
  cfg::MedalCfg r;
  r.id = id;
  r.name = name;
  r.explain = name + " story";
  r.isShow = shown;
  r.activeTimes = 3;
  r.activeCondition = 1;
  r.currencyType1 = -1;
  r.currencyType2 = -1;
  r.currencyType3 = -1;
  return r;
}

class MedalPanelTest : public maskstest::MasksPanelTest {
 protected:
  void SetUp() override {
    MasksPanelTest::SetUp();
    BuildLayout("MedalPanel");
    role.emplace();
    trade.emplace();
    social.emplace();
    // The number beside each text id is how many values are spoken with it: TTS_MY_MEDAL takes
    // name, story and amount, TTS_BUZU only the name of what is short.
    Texts({{P::TTS_CAN_EXCHANGE_MEDAL, 0},
           {P::TTS_HAVE_MEDAL, 0},
           {P::TTS_MEDAL_EXPLAIN, 0},
           {P::TTS_MEDAL_EXPLAIN_DESC, 0},
           {P::TTS_NO_EXCHANGE, 0},
           {P::TTS_CAN_EXCHANGE, 0},
           {P::TTS_MEDAL_DESC, 9},
           {P::TTS_NO_EXCHANGE_CONDITION, 0},
           {P::TTS_BUZU, 1},
           {P::TTS_MAX_NUM, 0},
           {P::TTS_EXCHANGE_SUCCESS, 0},
           {P::TTS_MY_MEDAL, 3},
           {P::TTS_NO_MEDAL, 0},
           {P::TTS_CATEGORY_NOMEDAL, 0},
           {P::TTS_CONFIRM_FRESH_SWORNSOUL, 0},
           {P::TTS_NOTEAM_REFRESH, 0},
           {P::TTS_LESSMEMBER_REFRESH, 0},
           {P::TTS_NOBROTHER_REFRESH, 0},
           {P::TTS_SUCCESS_REFRESH, 0},
           {P::TTS_HP, 0},
           {P::TTS_PATK, 0},
           {P::TTS_MATK, 0},
           {P::TTS_PDEF, 0},
           {P::TTS_MDEF, 0},
           {P::TTS_XATK, 0},
           {P::TTS_XDEF, 0},
           {ProjectUtils::TTS_ALREADY_FIRST_PAGE, 0},
           {ProjectUtils::TTS_ALREADY_LAST_PAGE, 0},
           {ProjectUtils::TTS_PAGE, 1}});
    // Medal 10 costs currencies 0 (100) and 7 (5, a kind the role does not know) and two
    // stones; medal 11 costs nothing; 12 is hidden; 20..44 are held for the paging.
    cfg::MedalCfg gold = Medal(10, "gold");
    // Slots 1 and 3 are filled while slot 2 stays -1, so the panel has to skip a gap in the middle
    // and still join the costs as "cur0s 100,cur7s 5".
    gold.currencyType1 = 0, gold.currencyNum1 = 100;
    gold.currencyType3 = 7, gold.currencyNum3 = 5;
    gold.itemId1 = kStone, gold.itemNum1 = 2;
    gold.patk = 10;
    gold.hp = 4;
    std::vector<cfg::MedalCfg> medals{gold, Medal(11, "jade"), Medal(12, "hidden", false)};
    for (int i = 20; i < 45; ++i) medals.push_back(Medal(i, "m" + std::to_string(i)));
    cfg::MedalCfg::Load(tools::TableWriter::Write(medals));
    cfg::MedalCategoryCfg c1, c2;
    // The hidden medal 12 stands between the two shown ones, so a list that stops at it would lose
    // jade. Category 2 holds nothing else and therefore has no medal to show.
    c1.id = 1, c1.name = "brave", c1.medalIds = "10,12,11";
    c2.id = 2, c2.name = "quiet", c2.medalIds = "12";
    cfg::MedalCategoryCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::MedalCategoryCfg>{c1, c2}));
    cfg::MedalConditonCfg win;
    win.id = 1, win.conditonDesc = "win";
    cfg::MedalConditonCfg::Load(tools::TableWriter::Write(std::vector<cfg::MedalConditonCfg>{win}));
    cfg::ItemCfg stone;
    stone.id = kStone, stone.name = "stone";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{stone}));
    cfg::Consts::DROP_AUDIO_EFFECT_MEDAL = "#7#";
    SMedalCondition conditions;
    // Keyed by condition id 1, which both test medals name in activeCondition; the 5 is the number
    // spoken after "win".
    conditions.medalConditionInfos[1] = MedalConditionInfo{1, 5, true};
    Deliver(conditions);
    SMedals held;
    // One gold held out of three allowed leaves 2, which is why the tests expect Gold(2) until the
    // amount changes.
    held.medals = {{10, 1}};
    Deliver(held);
  }
  void TearDown() override {
    role.reset();
    trade.reset();
    social.reset();
    // The tables are static and would carry over into the next test. The braced list needs one
    // common pointer type, so a Reset with another signature can't simply be added to it.
    for (auto reset : {&cfg::MedalCfg::Reset, &cfg::MedalCategoryCfg::Reset,
                       &cfg::MedalConditonCfg::Reset, &cfg::ItemCfg::Reset})
      reset();
    cfg::Consts::DROP_AUDIO_EFFECT_MEDAL.clear();
    MasksPanelTest::TearDown();
  }

  void Show() {
    ViewManager::GetInstance().ShowView<MedalPanel>();
    Pump();
  }
  void ShowForSwornSoul() {
    // The parameter is what makes the panel open on the held medals at Menu::RefreshSwornSoul;
    // without it, as in Show(), it opens on its main menu.
    ViewManager::GetInstance().ShowView("MedalPanel", -1, std::any(ShowMedalParam{}));
    Pump();
  }
  MedalPanel* Panel() { return ViewManager::GetInstance().GetView<MedalPanel>(); }
  // The medals of the first category.
  void OpenBrave() {
    // The first tap takes the main menu's first entry and the second the first category. Said()
    // then drains the lines so far, so a test hears only what follows. A failed ASSERT here leaves
    // this helper only, not the calling test.
    Show();
    DoubleTap();
    DoubleTap();
    ASSERT_EQ(Panel()->CurrentMenu(), Menu::CategoryMedal);
    Said();
  }
  // The spoken entry of gold with `left` exchanges left.
  std::string Gold(int left) {
    // Order of the parts: name, condition with its count, currencies, item, attributes, exchanges
    // left. Attributes that are 0 are left out, so only hp (4) and patk (10) appear, hp first
    // although the table sets it last. SpokenEntries() is compared with this raw text, Said() with
    // its Printed() form.
    return "t9811 gold t9810 win " + N(5) + " cur0s" + N(100) + ",cur7s" + N(5) + ", stone" + N(2) +
           ", t1015" + N(4) + ",t1004" + N(10) + ",  " + N(left);
  }
  // A line as printed: runs of spaces made one.
  static std::string Printed(std::string s) {
    // A space is dropped only when the last kept character is a space too, so a single leading
    // space survives. Parts that are empty in an entry leave such runs behind.
    std::string out;
    for (char c : s)
      if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return S(out);
  }
  // With no cost and no attributes those parts are empty and only their separators remain, hence
  // the five spaces. No jade is held, so all 3 exchanges are left.
  std::string Jade() { return "t9811 jade t9810 win " + N(5) + "     " + N(3); }

  // Installed after the panel fixture has reset the hub.
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ITrade, FakeTrade>> trade;
  std::optional<testsupport::FakeProvider<hub::IRelations, FakeRelations>> social;
};

TEST_F(MedalPanelTest, TheMenusListCategoriesAndTheirShownMedals) {
  Show();
  EXPECT_EQ(Said(), (Lines{S("t9802")}));
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  // The third entry only speaks its explanation, t9805, and opens no level, which is why the next
  // swipe still moves within the main menu.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t9803"), S("t9804"), S("t9805")}));
  Swipe(SwipeDirection::Right);  // wraps to the first entry
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Category);
  EXPECT_EQ(Said(), (Lines{S("brave")}));
  Swipe(SwipeDirection::Right);
  DoubleTap();  // every medal of quiet is hidden
  EXPECT_EQ(Said(), (Lines{S("quiet"), S("t9857")}));
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Category);
  Swipe(SwipeDirection::Left);
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::CategoryMedal);
  // Medals come in the order of the category's id list, 10 then 11, with the hidden 12 left out.
  EXPECT_EQ(Panel()->SpokenEntries(), (Lines{Gold(2), Jade()}));
  EXPECT_EQ(Said(), (Lines{S("brave"), Printed(Gold(2))}));
  // Each upward swipe goes back one level and reads the entry it lands on; from the main menu it
  // closes the panel.
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Category);
  EXPECT_EQ(Said(), (Lines{S("brave")}));
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Said(), (Lines{S("t9802")}));
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Panel()->IsShow());
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
}

TEST_F(MedalPanelTest, TheFirstShortCostIsSpokenAndNothingIsSent) {
  OpenBrave();
  struct Case {
    std::map<int, std::int64_t> money;
    std::map<int, std::int64_t> items;
    std::string said;
  };
  // Costs are checked in order, currencies before the item. With nothing held currency 0 is short;
  // with 100 of it currency 7 is next; with both paid, 1 stone of the 2 needed is named. Only the
  // first shortage is spoken.
  const Case cases[] = {{{}, {}, "t9813 cur0s"},
                        {{{0, 100}}, {}, "t9813 cur7s"},
                        {{{0, 100}, {7, 5}}, {{kStone, 1}}, "t9813 stone"}};
  for (const Case& c : cases) {
    (*role)->money = c.money;
    (*bag)->counts = c.items;
    // A refusal leaves the panel on gold, so every round can tap again without moving.
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{Printed(c.said)}));
  }
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  (*role)->money = {{0, 100}, {7, 5}};
  (*bag)->counts = {{kStone, 2}};
  // Holding exactly the price, 100, 5 and 2 stones, is enough. The panel is in Exchanging as soon
  // as it has sent the request, before any answer.
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Exchanging);
  auto sent = server.Expect<CExchangeMedal>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->medalId, 10);
}

TEST_F(MedalPanelTest, EachAnswerIsSpokenAndTheMedalsComeBackFresh) {
  OpenBrave();
  Swipe(SwipeDirection::Right);  // jade: no cost
  Said();
  SExchangeMedal success;
  success.result = SExchangeMedal::Success;
  success.dropInfo.mapDropInfo[1].exp = 50;
  struct Case {
    SExchangeMedal reply;
    std::string said;
  };
  auto reply = [](int result, int item = 0, int currency = 0) {
    SExchangeMedal m;
    m.result = result;
    m.itemId = item;
    m.currency = currency;
    return m;
  };
  // The LowCurrency reply carries kStone as well as currency 2, and only the currency may be
  // spoken: the result code decides which field is read. The success line is built with
  // Utils::GetDropInfo, so that row checks the flags the panel passes and not the wording of the
  // drop.
  const Case cases[] = {
      {success, "t9815" + Utils::GetDropInfo(success.dropInfo, true, true, false)},
      {reply(SExchangeMedal::NoConditon), "t9812"},
      {reply(SExchangeMedal::LowItem, kStone, 0), "t9813 stone"},
      {reply(SExchangeMedal::LowCurrency, kStone, 2), "t9813 cur2s"},
      {reply(SExchangeMedal::MaxTimes), "t9814"}};
  // Every round has to start on jade, which is free and so passes the cost checks with an empty
  // purse. The last swipe of the loop restores that position.
  for (const Case& c : cases) {
    DoubleTap();
    ASSERT_EQ(Panel()->CurrentMenu(), Menu::Exchanging);
    ASSERT_TRUE(server.Expect<CExchangeMedal>());
    Swipe(SwipeDirection::Up);  // ignored while the exchange is under way
    Deliver(c.reply);
    EXPECT_EQ(Said(), (Lines{Printed(c.said)}));
    // The return to the list waits for the end of the result speech, so CategoryMedal can't be
    // expected before this.
    FinishSpeech();
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::CategoryMedal);
    EXPECT_EQ(Said(), (Lines{Printed(Gold(2))}));  // back at the first medal
    Swipe(SwipeDirection::Right);
    Said();
  }
  // The amounts are read fresh; more held than the table allows still leaves 0, not less.
  SMedalChanged more;
  // num is the new total held, not an increase: 3 allowed minus 5 held would be -2, spoken as 0.
  more.medalId = 10;
  more.num = 5;
  Deliver(more);
  DoubleTap();
  Deliver(reply(SExchangeMedal::MaxTimes));
  FinishSpeech();
  EXPECT_EQ(Said(), (Lines{S("t9814"), Printed(Gold(0))}));
}

TEST_F(MedalPanelTest, ARefusedResultSpeechStillEndsTheExchangeAndTheCloseSwipeWorksDuringIt) {
  OpenBrave();
  Swipe(SwipeDirection::Right);
  DoubleTap();
  ASSERT_EQ(Panel()->CurrentMenu(), Menu::Exchanging);
  HoldVoice();
  Deliver(SExchangeMedal{});
  // No speech is running that could finish, so FinishSpeech() has no place here; the panel has to
  // get back to the list by frames alone.
  Pump(3);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::CategoryMedal);
  // The list is back at gold, whose cost would be refused, so jade is chosen again before the
  // second exchange.
  Swipe(SwipeDirection::Right);
  DoubleTap();
  ASSERT_EQ(Panel()->CurrentMenu(), Menu::Exchanging);
  // Unlike the upward swipe, which is ignored during an exchange, the downward one closes the
  // panel without waiting for the answer.
  Swipe(SwipeDirection::Down);
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(MedalPanelTest, HeldMedalsArePagedByTenAndThePageIsSpokenOnce) {
  Show();
  Said();
  Swipe(SwipeDirection::Right);
  DoubleTap();  // only gold held
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::MyMedal);
  EXPECT_EQ(Said(), (Lines{S("t9803"), S("t9816 gold gold story " + N(1))}));
  Swipe(SwipeDirection::Up);
  Said();
  // SMedals replaces the whole set, so an empty one takes away the gold held since SetUp.
  SMedals none;
  Deliver(none);
  // The main menu has kept its second entry selected, so this tap opens the held medals without
  // another swipe.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t9817")}));
  SMedals many;
  // Ids 20 to 44 make pages of 20-29, 30-39 and 40-44; SpokenEntries() covers all 25, not just the
  // current page.
  for (int i = 20; i < 45; ++i) many.medals[i] = 1;
  Deliver(many);
  DoubleTap();
  EXPECT_EQ(Panel()->SpokenEntries().size(), 25u);
  Said();
  Swipe(SwipeDirection::Right, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("t60")}));
  // A two-finger left swipe goes forward one page. The spoken page number counts from 1 while
  // Page() counts from 0, so page 2 is heard when Page() is 1.
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("t79 " + N(2) + ",t9816 m30 m30 story " + N(1))}));
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("t9816 m31 m31 story " + N(1))}));
  // A one-finger swipe past the first bar: the previous page at its last entry.
  Swipe(SwipeDirection::Left);
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Said(), (Lines{S("t9816 m30 m30 story " + N(1)),
                           S("t79 " + N(1) + ",t9816 m29 m29 story " + N(1))}));
  Swipe(SwipeDirection::Left, 0.05f, 2);  // the second page again
  EXPECT_EQ(Panel()->Page(), 1);
  Said();
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 2);
  Said();
  // At the last page the swipe only speaks t61 and the page stays at 2.
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("t61")}));
  EXPECT_EQ(Panel()->Page(), 2);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
}

TEST_F(MedalPanelTest, TheSwornSoulPicksAHeldMedalConfirmsAndHidesAfterTheAnswer) {
  SMedals held;
  held.medals = {{10, 1}, {11, 2}};
  Deliver(held);
  ShowForSwornSoul();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::RefreshSwornSoul);
  EXPECT_EQ(Said(), (Lines{S("t9816 gold gold story " + N(1))}));
  Swipe(SwipeDirection::Right);
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t9816 jade jade story " + N(2)), S("t9913")}));
  Swipe(SwipeDirection::Down);  // steps back, to the first medal
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::RefreshSwornSoul);
  EXPECT_EQ(Said(), (Lines{S("t9816 gold gold story " + N(1))}));
  // Nothing asked: back to the list.
  (*social)->answers = false;
  // The first tap picks gold and the second confirms it; since RefreshSwornSoul returns false
  // there is no answer to wait for.
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::RefreshSwornSoul);
  EXPECT_EQ(Said(), (Lines{S("t9913"), S("t9816 gold gold story " + N(1))}));
  (*social)->answers = true;
  DoubleTap();
  DoubleTap();
  // One refused and one accepted request, both for gold. Jade is missing because its confirmation
  // was left by a swipe before anything was asked.
  EXPECT_EQ((*social)->asked, (std::vector<int>{10, 10}));
  Said();
  // The answer arrives as a hub event, not as a message to the panel. The panel speaks it while
  // still in WaitRefresh and hides only when that speech has ended.
  SwornEvent::OnRefreshSwornSoul.Raise(SwornEvent::NoTeam);
  Pump(1);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::WaitRefresh);
  EXPECT_EQ(Said(), (Lines{S("t9916")}));
  FinishSpeech();
  EXPECT_FALSE(Panel()->IsShow());
}

}  // namespace

}  // namespace medal_panel_test
