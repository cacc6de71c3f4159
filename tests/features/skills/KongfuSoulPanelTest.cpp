// The kongfu soul panel on the fake speech engine with the real kongfu soul manager against the
// scripted game server: the levels and the swipes between them, the soul list's order, pages
// and wear states, the entries' combat texts, when a wash or a keep needs a second double tap,
// the sale through the host's price dialog and the trading house, and the mends: a request
// refused before it is sent speaks why and gives the menu back, a refused speech does not leave
// the panel waiting, a sale's confirmation is spent by its double tap.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SoulsTestEnv.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/RoleTables.h"
#include "config/TaskTables.h"
#include "config/TradeTables.h"
#include "engine/Gestures.h"
#include "features/skills/KongfuSoulPanel.h"
#include "hub/DealEvents.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace kongfu_soul_panel_test {

namespace {

using namespace kongfusoul::msg;
using engine::SwipeDirection;
using skills::KongfuSoulManager;
using P = skills::KongfuSoulPanel;
using Menu = P::KongfuSoulMenu;
using soulstest::Lines;

// Item ids: the const row names the first as its itemId and the second as its costItem, and the
// item table calls them "stone" and "pill".
constexpr int kStone = 900, kCost = 901;
// Type ids of the client messages, as Requests() reports them.
constexpr int kWash = 0x3600006, kSave = 0x3600008, kEquip = 0x3600002, kResolve = 0x3600004;

// One object answers for the role, the bag and the trading house, so a test sets silver or refuses
// a listing in one place and the panel sees it at its next call.
struct Others : soulstest::Hub {
  std::int64_t silver = 100;
  bool putawayTaken = true;
  std::vector<std::vector<long long>> putaways;
  std::int64_t Silver() override { return silver; }
  std::string GetCombatChangeTTSText() override { return "+combat"; }
  std::string GetCurrencyType(int kind, bool) override { return "c" + std::to_string(kind); }
  // Notes the call before answering, so a refused listing is recorded as well.
  bool Putaway(int dealCfgId, std::int64_t id, int number, int price) override {
    putaways.push_back({dealCfgId, id, number, price});
    return putawayTaken;
  }
};

// Builds a roll property whose score is the roll's value times onePropertyScore. The upper end of
// the second range, 40, is what PropertyEntry speaks last as the highest roll.
cfg::KongfuSoulRandomPropertyCfg Prop(int id, int type, float score) {
  cfg::KongfuSoulRandomPropertyCfg r;
  r.id = id;
  r.propertyTag = "p" + std::to_string(id);
  r.propertyDesc = "d";
  r.propertyType = type;
  r.onePropertyScore = score;
  r.randomPossibility = {{0, 10, 50}, {10, 40, 50}};
  return r;
}

// Builds a soul row. A next of 0 means there is nothing to level up into, and the panel then
// refuses a level-up without asking the server.
cfg::KongfuSoulCfg SoulRow(int id, int slot, int level, int quality, int next = 0) {
  cfg::KongfuSoulCfg r;
  r.id = id;
  r.name = "soul" + std::to_string(id);
  r.equipmentType = slot;
  r.level = level;
  r.quality = quality;
  r.washNumber = 3;
  r.upLevelKongfuSoulCfgId = next;
  return r;
}

// A row either sets a number of rolls for a quality or a number of appearances for one property;
// the unused pair stays 0.
cfg::NoticeKongfuSoulCfg Notice(int id, int quality, int number, int propertyId, int appear) {
  cfg::NoticeKongfuSoulCfg r;
  r.id = id;
  r.quality = quality;
  r.propertyNumber = number;
  r.propertyId = propertyId;
  r.appearNumber = appear;
  return r;
}

// The lists come in the order current fixed, current random, pending fixed, pending random. With
// only the first given the soul has no pending rolls, which is what lets a wash go out on the
// first double tap.
KongfuSoul Soul(std::int64_t id, int cfgId, std::vector<KongfuSoulRP> fixed,
                std::vector<KongfuSoulRP> random = {}, std::vector<KongfuSoulRP> waitFixed = {},
                std::vector<KongfuSoulRP> waitRandom = {}) {
  KongfuSoul s;
  s.kongfuSoulId = id;
  s.kongfuSoulCfgId = cfgId;
  s.fixedSoul = std::move(fixed);
  s.randomSoul = std::move(random);
  s.waitFixedSoul = std::move(waitFixed);
  s.waitRandomSoul = std::move(waitRandom);
  return s;
}

// Properties: 1 health x1.5, 2 attack x0.25, 5 type 30 x2 (remarkable twice), 6 a percentage
// x1, 89 no sale. Rows: 40 slot 1 level 10 quality 2 (levels up into 41), 41 slot 1 level 20
// quality 1, 42 slot 2 level 10 quality 4, 43 slot 1 level 50.
class KongfuSoulPanelTest : public soulstest::SoulsTest {
 protected:
  // The base fixture comes first, then the providers, layout, texts and tables, and the manager's
  // start last, when everything set up here is in place.
  void SetUp() override {
    SoulsTest::SetUp();
    others = std::make_shared<Others>();
    // Between the levels of the rows: 40, 41 and 42 can be worn, while row 43 at level 50 is too
    // high.
    others->level = 30;
    // More than the washNumber of 3 in the soul rows.
    others->items[kStone] = 5;
    myRole.emplace(testsupport::kUse, others);
    myBag.emplace(testsupport::kUse, others);
    myTrade.emplace(testsupport::kUse, others);
    // Gives the long swipe in SwipesMoveBetweenTheLevels a limit to exceed. TearDown puts it back
    // to 0 because it is a static that outlives the fixture.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    ui::ViewRegistry views;
    skills::RegisterKongfuSoulViews(views);
    BuildLayout(P::kName);
    // Each pair is a text id and how many arguments it takes. The fake text is "t" and the id
    // followed by the arguments, so a three-argument text can read "t6238 4 u stone".
    std::vector<std::pair<int, int>> texts = {{P::TTS_KONGFUSOUL_INFO, 6},
                                              {P::TTS_LEVEL_EQUIP, 1},
                                              {P::TTS_PROPERTY_INFO, 5},
                                              {P::TTS_TIP_NULL_EQUIPTYPE_KONGFUSOUL, 1},
                                              {P::TTS_TIP_LESS_WASHSTONE, 1},
                                              {P::TTS_ALL_PROPERTY_NUMBER, 1},
                                              {P::TTS_EQUIP_COMBAT_CHANGE, 2},
                                              {P::TTS_NOW_WASH_SCORE, 1},
                                              {P::TTS_RESET_WASH_SCORE, 5},
                                              {P::TTS_TIP_RESOLVE_SUCCEED, 3},
                                              {P::TTS_TIP_RESET_SUCCEED, 2},
                                              {P::TTS_TIP_SAVE_SUCCEED, 2},
                                              {P::TTS_COMTFIRM_RESOLVE, 2},
                                              {P::TTS_KONGFUSOUL_UPLEVEL_NEED, 1},
                                              {P::TTS_KONGFUSOUL_UPLEVEL_SUCCESS, 1},
                                              {P::TTS_KONGFUSOUL_UPLEVEL_NOITEM, 1},
                                              {P::TTS_TIP_PRICE_BEFORE, 2},
                                              {P::TTS_TIP_PRICE_AFTER, 4},
                                              {P::TTS_TIP_NOT_MONEY, 1},
                                              {ProjectUtils::TTS_PAGE, 1}};
    // Fills the rest of the panel's id range with texts that take no arguments. Ids already in the
    // list are skipped, so none is registered twice with a different argument count.
    for (int id = 6201; id <= 6256; ++id) {
      bool listed = false;
      for (const auto& t : texts) listed = listed || t.first == id;
      if (!listed) texts.emplace_back(id, 0);
    }
    // More texts without arguments, added by id; 401 and 402 are heard in the tests as the names
    // of the first two equipment types.
    for (int id : {P::TTS_TIP_CANCEL_INPUTPRICE, P::TTS_TIP_NOT_DEAL, P::TTS_TIP_PUTAWAY_MAX,
                   P::TTS_TIP_PUTAWAY_SUCCEED, P::TTS_TIP_ZERO_RPICE, 401, 402, 403, 404, 405, 406,
                   6294, 6295, 6296, 6297, ProjectUtils::TTS_ALREADY_LAST_PAGE,
                   ProjectUtils::TTS_ALREADY_FIRST_PAGE, ProjectUtils::TTS_CLOSE_PANEL})
      texts.emplace_back(id, 0);
    Texts(texts);
    LoadTables(true);
    skills::KongfuSoulManagerInit();
  }
  // Undoes SetUp from the providers down to the base fixture. The tables are static, so rows left
  // loaded would reach the tests that run after this one.
  void TearDown() override {
    myTrade.reset();
    myBag.reset();
    myRole.reset();
    cfg::KongfuSoulRandomPropertyCfg::Reset();
    cfg::KongfuSoulCfg::Reset();
    cfg::KongfuSoulConstCfg::Reset();
    cfg::NoticeKongfuSoulCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::DealCfg::Reset();
    cfg::PropTypeCfg::Reset();
    cfg::FunctionExplainCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    SoulsTest::TearDown();
  }

  // Loads the whole set of tables again, with only the level-up switch differing. It is static and
  // repeatable so that a test can turn the level-up off between two openings of the panel.
  static void LoadTables(bool uplevelOpen) {
    // Property 99 is left out on purpose: tests use it as a roll with no row.
    cfg::KongfuSoulRandomPropertyCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::KongfuSoulRandomPropertyCfg>{
            Prop(1, 2, 1.5f), Prop(2, 3, 0.25f), Prop(5, 30, 2), Prop(6, 40, 1), Prop(7, 89, 0)}));
    cfg::KongfuSoulCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::KongfuSoulCfg>{SoulRow(40, 1, 10, 2, 41), SoulRow(41, 1, 20, 1),
                                        SoulRow(42, 2, 10, 4), SoulRow(43, 1, 50, 3)}));
    cfg::KongfuSoulConstCfg consts;
    consts.id = 1;
    consts.itemId = kStone;
    consts.costItem = kCost;
    consts.isOpenUplevel = uplevelOpen;
    cfg::KongfuSoulConstCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::KongfuSoulConstCfg>{consts}));
    // Quality 2 is remarkable from 4 rolls; property 5 from 2 rolls.
    cfg::NoticeKongfuSoulCfg::Load(tools::TableWriter::Write(std::vector<cfg::NoticeKongfuSoulCfg>{
        Notice(1, 1, 6, 0, 0), Notice(2, 2, 4, 0, 0), Notice(3, 3, 5, 0, 0), Notice(4, 4, 9, 0, 0),
        Notice(5, 0, 0, 5, 2)}));
    std::vector<cfg::ItemCfg> items(2);
    items[0].id = kStone;
    items[0].name = "stone";
    items[0].unit = "u";
    items[1].id = kCost;
    items[1].name = "pill";
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    // Ties soul row 40 to deal 77 with a listing fee of 50. The default 100 silver covers the fee,
    // and the 10 silver of the refusal test does not.
    cfg::DealCfg deal;
    deal.id = 77;
    deal.dealType = 4;
    deal.cfgId = 40;
    deal.putawaySilver = 50;
    cfg::DealCfg::Load(tools::TableWriter::Write(std::vector<cfg::DealCfg>{deal}));
    // Matches the propertyType of property 6. The other properties have no row here, and property
    // 1 is accordingly spoken as a plain number.
    cfg::PropTypeCfg percent;
    percent.propType = 40;
    percent.isPercent = true;
    cfg::PropTypeCfg::Load(tools::TableWriter::Write(std::vector<cfg::PropTypeCfg>{percent}));
  }

  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // The second and fifth levels are lists and the rest are menus, each with its own select event.
  // The stage is read before raising, so the call selects on the level the panel is on now.
  void Select(int index) {
    if (Panel()->Stage() == Menu::SecondMenu || Panel()->Stage() == Menu::FiFthMenu)
      ui::TouchList::OnTouchSelect.Raise(index);
    else
      ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  // The soul menu of bar `bar` of equipment type `type`.
  void ToSoul(int type, int bar) {
    Show();
    Select(type - 1);
    DoubleTap();
    Select(bar);
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Menu::ThirdMenu);
  }
  // Stops with the wash entry selected but not yet double tapped, and drains the speech so that
  // the next Said() holds just the answer to that tap.
  void ToWash(int type, int bar, P::KongfuSoulFourthdMenu entry) {
    ToSoul(type, bar);
    Select(static_cast<int>(P::KongfuSoulThirdMenu::Wash));
    DoubleTap();
    Select(static_cast<int>(entry));
    Said();
  }
  void Up() { Swipe(SwipeDirection::Up); }
  // The panel's own request frames since the last check.
  std::vector<std::int32_t> Requests() { return Sent(); }
  // The spoken form of a text that takes no arguments.
  static std::string Tip(int id) { return "t" + std::to_string(id); }
  static KongfuSoulManager& Mgr() { return KongfuSoulManager::Instance(); }

  // Shared with the three providers below, so a change made in the middle of a test takes effect
  // at once.
  std::shared_ptr<Others> others;
  // Optional because the providers need the shared object that SetUp creates, and have to go
  // before the base fixture is torn down.
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> myRole;
  std::optional<testsupport::FakeProvider<hub::IBag, Others>> myBag;
  std::optional<testsupport::FakeProvider<hub::ITrade, Others>> myTrade;
};

TEST_F(KongfuSoulPanelTest, TheFirstLevelSpeaksTheTypesAndAnEmptyTypeStaysThere) {
  SKongfuSoul m;
  // Worn and not in the bag, so type 1 has one soul to list and type 2 has none.
  m.equipKongfuSoul[1] = Soul(1, 40, {{1, 3}});
  Deliver(m);
  Show();
  // The level's prompt and its first entry come as one utterance.
  EXPECT_EQ(Said(), Lines{S(Tip(6201) + ",t401")});
  EXPECT_EQ(Panel()->SpokenEntries().size(), 7u);
  Select(1);
  Said();
  DoubleTap();
  // The tip for an empty type names that type, and the panel does not go down a level.
  EXPECT_EQ(Said(), Lines{S("t6220 t402")});
  EXPECT_EQ(Panel()->Stage(), Menu::FirstMenu);
  // A type whose only soul is worn lists it as worn.
  Select(0);
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Menu::SecondMenu);
  // Checked first because the next line reads entry 0.
  ASSERT_EQ(Panel()->SpokenEntries().size(), 1u);
  EXPECT_NE(Panel()->SpokenEntries()[0].find(Tip(6205)), std::string::npos)
      << Panel()->SpokenEntries()[0];
  // Back from the list, the first type is selected again.
  Up();
  EXPECT_EQ(Panel()->Stage(), Menu::FirstMenu);
  EXPECT_EQ(Panel()->Index(), 0);
}

TEST_F(KongfuSoulPanelTest, SwipesMoveBetweenTheLevels) {
  SKongfuSoul m;
  // The pending roll gives the wash levels something to show next to the current one.
  m.kongfuSoulInBag = {Soul(11, 40, {{2, 8}}, {}, {{1, 3}})};
  Deliver(m);
  struct Case {
    std::vector<int> path;  // third-menu entry, then fourth-menu entry (-1: stop)
    Menu before;
    Menu after;  // after one swipe up
  };
  // The five paths cover the soul menu, two of the menus below it and two of the lists below the
  // wash menu. Each swipe climbs exactly one level.
  const Case cases[] = {
      {{-1, -1}, Menu::ThirdMenu, Menu::SecondMenu}, {{0, -1}, Menu::FourthMenu, Menu::ThirdMenu},
      {{2, -1}, Menu::FourthMenu, Menu::ThirdMenu},  {{2, 1}, Menu::FiFthMenu, Menu::FourthMenu},
      {{2, 2}, Menu::FiFthMenu, Menu::FourthMenu},
  };
  for (const Case& k : cases) {
    ToSoul(1, 0);
    if (k.path[0] >= 0) {
      Select(k.path[0]);
      DoubleTap();
    }
    if (k.path[1] >= 0) {
      Select(k.path[1]);
      DoubleTap();
    }
    EXPECT_EQ(Panel()->Stage(), k.before) << k.path[0] << "," << k.path[1];
    Up();
    EXPECT_EQ(Panel()->Stage(), k.after) << k.path[0] << "," << k.path[1];
    // Going back selects the first entry, not the one that was left: the {2, -1} path went in
    // through entry 2 and still comes back to 0.
    EXPECT_EQ(Panel()->Index(), 0);
    // Hiding makes the next ToSoul start again from the first level.
    Panel()->Hide();
    Pump(1);
  }
  // A long swipe is not a swipe; at the first level a swipe up hides the panel.
  Show();
  Swipe(SwipeDirection::Up, 0.9f);
  EXPECT_TRUE(Panel()->IsShow());
  Up();
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(KongfuSoulPanelTest, ElevenSoulsMakeTwoPagesAndTheLastBarIsTheEleventhSoul) {
  SKongfuSoul m;
  // Values 20 down to 10 at 1.5 a point score 30 down to 15. All share row 40, so level cannot
  // decide, and soul 110 comes last.
  for (int i = 0; i < 11; ++i)
    m.kongfuSoulInBag.push_back(Soul(100 + i, 40, {{1, 20 - i}}));  // the order by score
  Deliver(m);
  Show();
  DoubleTap();
  ASSERT_EQ(Panel()->SpokenEntries().size(), 10u);
  // The event reports whether the page turned: true here, and false below, where the last page is
  // spoken instead.
  EXPECT_TRUE(ui::TouchList::OnSwipeLeft2Fingers.Raise());
  EXPECT_EQ(Panel()->Page(), 1);
  ASSERT_EQ(Panel()->SpokenEntries().size(), 1u);
  Said();
  EXPECT_FALSE(ui::TouchList::OnSwipeLeft2Fingers.Raise());
  Pump(1);
  EXPECT_EQ(Said(), Lines{S(Tip(ProjectUtils::TTS_ALREADY_LAST_PAGE))});
  // Bar 0 of page 1 is soul 1 x 10 + 0 = 10 of the whole list, which is id 110. Without the page
  // offset it would open soul 100.
  DoubleTap();
  EXPECT_EQ(Panel()->ChosenSoulId(), 110);
}

TEST_F(KongfuSoulPanelTest, TheEquipEntrySaysTheWearStateOrTheCombatChange) {
  SKongfuSoul m;
  // The list puts the worn soul first and the others by falling level, which gives the bars 0, 1
  // and 2 below.
  m.equipKongfuSoul[1] = Soul(1, 40, {{1, 2}});                          // score 3
  m.kongfuSoulInBag = {Soul(10, 43, {{1, 2}}), Soul(11, 41, {{1, 2}})};  // 50, then 20
  Deliver(m);
  struct Case {
    int bar;
    std::string has;
  };
  // Bar 2 has the same roll as the worn soul, so both score 3 and the difference is 0.
  const Case cases[] = {
      {0, Tip(6205)},                          // worn
      {1, "t6207 " + N(50)},                   // above the role's level
      {2, Tip(6206) + ",t6228 " + Tip(6231)},  // no change: an empty number
  };
  for (const Case& k : cases) {
    ToSoul(1, k.bar);
    Select(static_cast<int>(P::KongfuSoulThirdMenu::Equip));
    const Lines said = Said();
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(said.empty());
    // Only the last utterance counts, as ToSoul leaves earlier ones undrained, and only a part of
    // it is compared.
    EXPECT_NE(said.back().find(k.has), std::string::npos) << said.back();
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(KongfuSoulPanelTest, AWashOrAKeepThatLosesGoodRollsNeedsASecondDoubleTap) {
  using F = P::KongfuSoulFourthdMenu;
  struct Case {
    const char* what;
    KongfuSoul soul;
    F entry;
    int warning;  // 0: sent on the first double tap
    int request;
  };
  // The current rolls score 2 (attack 8).
  const Case cases[] = {
      {"no pending rolls", Soul(11, 40, {{2, 8}}), F::Reset, 0, kWash},
      {"better pending", Soul(11, 40, {{2, 8}}, {}, {{1, 3}}), F::Reset, P::TTS_TIP_BETTER_THAN_OLD,
       kWash},
      {"remarkable pending", Soul(11, 40, {{2, 8}}, {}, {{5, 0}}, {{5, 0}}), F::Reset,
       P::TTS_TIP_GOOD_WAIT_PROPERTY, kWash},
      {"keep better", Soul(11, 40, {{2, 8}}, {}, {{1, 3}}), F::Save, 0, kSave},
      {"keep worse", Soul(11, 40, {{2, 8}}, {}, {{2, 1}}), F::Save, P::TTS_TIP_BETTER_THAN_WAIT,
       kSave},
      {"current remarkable", Soul(11, 40, {{5, 1}}, {{5, 1}}, {{1, 9}}), F::Save,
       P::TTS_TIP_GOOD_OLD_PROPERTY, kSave},
  };
  for (const Case& k : cases) {
    SKongfuSoul m;
    m.kongfuSoulInBag = {k.soul};
    Deliver(m);
    ToWash(1, 0, k.entry);
    // Discards what was sent on the way here, so the checks below see only what the double taps
    // send.
    Requests();
    DoubleTap();
    if (k.warning != 0) {
      EXPECT_EQ(Said(), Lines{S(Tip(k.warning))}) << k.what;
      EXPECT_TRUE(Panel()->TwoDouble()) << k.what;
      // The first tap only warns; a request here would lose the rolls before the player has
      // agreed.
      EXPECT_EQ(Requests(), std::vector<std::int32_t>{}) << k.what;
      // A swipe up drops the warning; the next double tap warns again.
      Up();
      EXPECT_FALSE(Panel()->TwoDouble()) << k.what;
      EXPECT_EQ(Panel()->Stage(), Menu::FourthMenu) << k.what;
      DoubleTap();
      DoubleTap();
    }
    EXPECT_EQ(Requests(), std::vector<std::int32_t>{k.request}) << k.what;
    // Once a request is out the menu is locked until an answer. None comes here, so hiding and
    // showing the panel has to clear the lock for the next case.
    EXPECT_FALSE(Panel()->CanDouble()) << k.what;
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(KongfuSoulPanelTest, AWashAnswerGivesTheMenuBackAtOnceAndFailuresAfterTheirSpeech) {
  SKongfuSoul m;
  m.kongfuSoulInBag = {Soul(11, 40, {{2, 8}})};
  Deliver(m);
  ToWash(1, 0, P::KongfuSoulFourthdMenu::Reset);
  DoubleTap();
  SWashKongfuSoul ok;
  ok.kongfuSoulId = 11;
  ok.waitFixedSoul = {{1, 3}};
  Deliver(ok);
  // Checked before any speech ends: a successful wash unlocks the menu as soon as the answer
  // arrives.
  EXPECT_TRUE(Panel()->CanDouble());
  // The manager rounds each roll, so the new 4.5 counts as 5 against the current 2, and the gain
  // spoken is 3.
  EXPECT_EQ(Said(), Lines{S("t6239 " + Tip(6229) + " " + N(3))});
  // The answer stored a better pending roll, so this wash takes two double taps where the first
  // took one.
  DoubleTap();  // better pending rolls now: a warning
  DoubleTap();
  SWashKongfuSoul failed;
  failed.washResult = 1;
  failed.kongfuSoulId = 11;
  Said();
  Deliver(failed);
  EXPECT_EQ(Said(), Lines{S("t6225 stone")});
  // A failure holds the menu until its reason has been spoken, unlike the success above.
  EXPECT_FALSE(Panel()->CanDouble());
  FinishSpeech();
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(KongfuSoulPanelTest, ASaleAsksThePriceConfirmsOnceAndReturnsToTheTypesWhenNoneRemain) {
  SKongfuSoul m;
  m.kongfuSoulInBag = {Soul(11, 40, {{2, 8}})};
  Deliver(m);
  ToSoul(1, 0);
  Select(static_cast<int>(P::KongfuSoulThirdMenu::Sell));
  Said();
  DoubleTap();
  EXPECT_EQ(HostCalls("InputDealPrice"), 1);
  // Locked while the host's price dialog is open, so a second tap cannot ask for another one.
  EXPECT_FALSE(Panel()->CanDouble());
  // A price of 0 is refused and arms nothing.
  DealEvents::OnInputDealPriceEnd.Raise(0);
  Pump(1);
  EXPECT_EQ(Said(), Lines{S(Tip(P::TTS_TIP_ZERO_RPICE))});
  FinishSpeech();
  EXPECT_TRUE(Panel()->CanDouble());
  // Had the refused price armed the confirmation, the next double tap would list the soul instead
  // of asking for a price again.
  EXPECT_FALSE(Panel()->TwoConfirm());
  DoubleTap();
  DealEvents::OnInputDealPriceEnd.Raise(5);
  Pump(1);
  // Names both the price of 5 and the listing fee of 50 from the deal row, each with its currency.
  EXPECT_EQ(Said(), Lines{S("t6443 " + N(5) + " c4 " + N(50) + " c1")});
  FinishSpeech();
  // Armed once a valid price has been read out; the next double tap is the one that sells.
  EXPECT_TRUE(Panel()->TwoConfirm());
  DoubleTap();
  DoubleTap();  // the confirmation is spent: nothing is listed twice
  // Deal 77, soul 11, one piece, price 5, and a single call in spite of the two taps.
  EXPECT_EQ(others->putaways, (std::vector<std::vector<long long>>{{77, 11, 1, 5}}));
  EXPECT_FALSE(Panel()->CanDouble());
  // The soul leaves the bag before the trading house reports success, so by the time the panel
  // looks for what remains, type 1 is empty.
  SPutawayKongfuSoul gone;
  gone.kongfuSoulId = 11;
  Deliver(gone);
  DealEvents::OnPutaway.Raise(0);
  Pump(1);
  EXPECT_EQ(Said(), Lines{S(Tip(P::TTS_TIP_PUTAWAY_SUCCEED))});
  FinishSpeech();
  // Two speeches follow each other here, the success and then the empty type, and the return to
  // the first level comes after the second.
  EXPECT_EQ(Said(), Lines{S("t6220 t401")});
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Menu::FirstMenu);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(KongfuSoulPanelTest, ARefusedRequestSpeaksWhyAndGivesTheMenuBack) {
  SKongfuSoul m;
  m.kongfuSoulInBag = {Soul(11, 40, {{2, 8}})};
  Deliver(m);
  // The listing is refused on the spot, so no later event would come to unlock the panel.
  others->putawayTaken = false;
  ToSoul(1, 0);
  Select(static_cast<int>(P::KongfuSoulThirdMenu::Sell));
  DoubleTap();
  DealEvents::OnInputDealPriceEnd.Raise(5);
  Pump(1);
  // Lets the price be read to its end, which arms the confirmation for the next double tap.
  FinishSpeech();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S(Tip(P::TTS_TIP_NOT_DEAL))});
  FinishSpeech();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->Stage(), Menu::ThirdMenu);
  // Too little silver for the fee: spoken, nothing asked of the host.
  others->silver = 10;
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("t6456 c1")});
  // Still the one call from the sale above, so the silver is checked before the dialog is opened.
  EXPECT_EQ(HostCalls("InputDealPrice"), 1);
}

TEST_F(KongfuSoulPanelTest, ARefusedAnswerSpeechDoesNotLeaveThePanelWaiting) {
  SKongfuSoul m;
  m.kongfuSoulInBag = {Soul(11, 40, {{2, 8}})};
  Deliver(m);
  ToSoul(1, 0);
  Select(static_cast<int>(P::KongfuSoulThirdMenu::Equip));
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{kEquip});
  // From here the engine takes no speech, so no end of speech will come to unlock the panel. It
  // has to notice the refusal and give the menu back itself, within the two pumps below.
  HoldVoice();
  SEquipKongfuSoul answer;
  answer.equipResult = 2;
  answer.kongfuSoulId = 11;
  Deliver(answer);
  Pump(2);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(KongfuSoulPanelTest, AResolveWaitsForItsConfirmationAndLeavesTheEmptyListForTheTypes) {
  SKongfuSoul m;
  m.kongfuSoulInBag = {Soul(11, 40, {{2, 8}})};
  Deliver(m);
  ToSoul(1, 0);
  Select(static_cast<int>(P::KongfuSoulThirdMenu::Resolve));
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("t6251 t6295 soul40")});
  // The first double tap only asks, since resolving uses up the soul; the empty request list below
  // shows that nothing was sent.
  EXPECT_TRUE(Panel()->TwoConfirm());
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{kResolve});
  SResolveKongfuSoul done;
  done.kongfuSoulId = 11;
  done.soulStoneNumber = 4;
  Deliver(done);
  // The count comes from the answer, the unit and name from the stone's item row.
  EXPECT_EQ(Said(), Lines{S("t6238 " + N(4) + " u stone")});
  FinishSpeech();
  // The last soul of the type is gone, so the panel goes up to the types and not to an empty list.
  EXPECT_EQ(Panel()->Stage(), Menu::FirstMenu);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(KongfuSoulPanelTest, TheLevelUpEntryIsOfferedOnlyWhenOpen) {
  SKongfuSoul m;
  m.kongfuSoulInBag = {Soul(11, 40, {{2, 8}})};
  Deliver(m);
  ToSoul(1, 0);
  EXPECT_EQ(Panel()->SpokenEntries().size(), 6u);
  Panel()->Hide();
  Pump(1);
  // Swapped while the panel is hidden; the next opening builds the soul menu without the level-up
  // entry, five entries where there were six.
  LoadTables(false);
  ToSoul(1, 0);
  EXPECT_EQ(Panel()->SpokenEntries().size(), 5u);
}

TEST_F(KongfuSoulPanelTest, TheListScoreTruncatesOnceAndPropertiesShowPercentages) {
  // 1.5 x 3 + 0.25 x 3 = 5.25: 5 (the manager's rounded rolls make 6).
  const KongfuSoul soul = Soul(1, 40, {{1, 3}}, {{2, 3}});
  EXPECT_EQ(P::ListCombat(soul), 5);
  // The manager rounds roll by roll: 4.5 to 5 and 0.75 to 1. The panel adds the raw scores and
  // cuts the sum once.
  EXPECT_EQ(KongfuSoulManager::GetOneKongfuSoulCombat(soul), 6);
  EXPECT_EQ(P::ListCombat(Soul(1, 40, {{99, 3}, {1, 2}})), 3);  // an unknown roll is skipped
  // The score is cut too, 1.5 x 3 = 4.5 to 4; after it come the roll's value 3 and the highest
  // roll 40.
  EXPECT_EQ(P::PropertyEntry({1, 3}, false), "t6213 p1 4 d 3 40");
  // Percentages are stored in ten-thousandths: 2500 is 0.25 and the highest roll 40 is 0.004. The
  // score stays a plain number.
  EXPECT_EQ(
      P::PropertyEntry({6, 2500}, false),
      "t6213 p6 2500 d " + Utils::GetPercent(0.25, false) + " " + Utils::GetPercent(0.004, false));
  // A property with no row gives an empty text and no error.
  EXPECT_EQ(P::PropertyEntry({99, 1}, false), "");
}

TEST_F(KongfuSoulPanelTest, ASoulThatLeftMeanwhileIsLoggedAndTheListOpensAgain) {
  SKongfuSoul m;
  m.kongfuSoulInBag = {Soul(11, 40, {{2, 8}}), Soul(12, 40, {{2, 4}})};
  Deliver(m);
  // Soul 12 scores 1 against 2 for soul 11, so it is at bar 1.
  ToSoul(1, 1);
  // A snapshot replaces the whole bag, so soul 12 disappears while its menu is open.
  m.kongfuSoulInBag = {Soul(11, 40, {{2, 8}})};
  Deliver(m);
  // Drops earlier log lines, so the next check sees only what the double tap logs.
  Errors();
  DoubleTap();
  EXPECT_EQ(Errors(), Lines{"[KongfuSoulPanel.OnDoubleTap] the chosen soul is no longer held, "
                            "kongfuSoulId=12"});
  // One level up and not at the types, because soul 11 is still there to list.
  EXPECT_EQ(Panel()->Stage(), Menu::SecondMenu);
  EXPECT_EQ(Panel()->SpokenEntries().size(), 1u);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
}

TEST_F(KongfuSoulPanelTest, ALevelUpConfirmsNamesItsCostAndOpensTheListWithTheNewSoul) {
  constexpr int kUplevel = 0x360000b;
  SKongfuSoul m;
  // Row 41 is level 20 and row 40 level 10, so soul 12 comes before soul 11 despite its lower
  // score.
  m.kongfuSoulInBag = {Soul(11, 40, {{2, 8}}), Soul(12, 41, {{2, 4}})};
  Deliver(m);
  struct Case {
    int bar;
    int result;
    Lines said;  // after the confirming double tap's answer
    Menu after;
  };
  // Row 41 (bar 0, the higher level) has no next soul; row 40 (bar 1) levels up into 41.
  ToSoul(1, 0);
  Select(static_cast<int>(P::KongfuSoulThirdMenu::Uplevel));
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S(Tip(P::TTS_KONGFUSOUL_NOT_UPLEVEL))});
  // With no next soul there is nothing to confirm, and a further double tap must not send
  // anything.
  EXPECT_FALSE(Panel()->TwoConfirm());
  // The failed answer has to come first: the successful one replaces soul 11, and the cases both
  // start from it.
  const Case cases[] = {
      {1, 1, {S("t6256 pill")}, Menu::ThirdMenu},
      {1, 0, {S("t6254 soul41")}, Menu::SecondMenu},
  };
  for (const Case& k : cases) {
    Panel()->Hide();
    Pump(1);
    ToSoul(1, k.bar);
    Select(static_cast<int>(P::KongfuSoulThirdMenu::Uplevel));
    Said();
    Requests();
    DoubleTap();
    // The confirmation names the cost item, and the request goes out only with the second double
    // tap.
    EXPECT_EQ(Said(), Lines{S("t6253 pill")}) << k.result;
    EXPECT_EQ(Requests(), std::vector<std::int32_t>{}) << k.result;
    DoubleTap();
    EXPECT_EQ(Requests(), std::vector<std::int32_t>{kUplevel}) << k.result;
    SUplevelKongfuSoul answer;
    answer.uplevelResult = k.result;
    answer.oldKongfuSoulId = 11;
    // Filled in for the failed answer as well. It must be ignored there, or the second case would
    // find a row 41 soul at bar 1, with nothing to level up into.
    answer.newKongfuSoul = Soul(13, 41, {{2, 8}});
    Deliver(answer);
    EXPECT_EQ(Said(), k.said) << k.result;
    FinishSpeech();
    EXPECT_EQ(Panel()->Stage(), k.after) << k.result;
    EXPECT_TRUE(Panel()->CanDouble()) << k.result;
  }
  // The manager itself has taken in the new soul, not just the panel's list.
  EXPECT_NE(Mgr().GetKongfuSoulInBag(13), nullptr);
}

}  // namespace

}  // namespace kongfu_soul_panel_test
