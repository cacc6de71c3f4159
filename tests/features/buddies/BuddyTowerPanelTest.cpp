// The tower panel on the fake speech engine against the scripted game server: where it opens,
// the stage x gesture table, the floor entry (the last floor, no hit points, a warned pre-entry
// confirmed once, NoBuddy keeping the battle menu), the buff offer with its refresh cell and
// its whole percentages, the paid new offer, the held-buff summary, the hit-point reset, the
// line-up positions, and refused requests spoken with the menu given back.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BuddyTowerTestEnv.h"
#include "config/ItemTables.h"
#include "engine/Gestures.h"
#include "features/buddies/BuddyMsg.h"
#include "features/buddies/BuddyTowerPanel.h"
#include "shell/ProjectUtils.h"
#include "support/MessageBytes.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace buddy_tower_panel_test {

namespace {

using namespace towertest;
using D = engine::SwipeDirection;
using P = buddies::BuddyTowerPanel;
using Stage = buddies::BuddyTowerPanel::Menu;
using Types = std::vector<std::int32_t>;

// The item that pays for a hit-point reset. SetUp makes it the configured one at a price of two,
// and tests set how many the player holds through fakes->items.
constexpr int kResetItem = 900;

class BuddyTowerPanelTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    ui::ViewRegistry views;
    buddies::RegisterBuddyTowerViews(views);
    BuildLayout(P::kName);
    // The limit between a quick and a slow swipe: the gesture table below swipes for 0.05 s and
    // for 0.6 s, one on either side of it.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::BUDDY_TOWER_REFRESH_GOLD = 50;
    cfg::Consts::BUDDY_TOWER_SETBUDDYHP_ITEM = kResetItem;
    cfg::Consts::BUDDY_TOWER_SETBUDDYHP_ITEM_NUM = 2;
    std::vector<std::pair<int, int>> texts;
    // Registers the whole run of tower texts, each with as many arguments as the panel fills in,
    // so that a spoken line shows both which text was used and with what values.
    for (int id = 8702; id <= 8742; ++id) texts.emplace_back(id, ArgsOf(id));
    for (int id : {P::TTS_NOT_SENT, 1015, 1006, 1014, ProjectUtils::TTS_ALREADY_FIRST_PAGE,
                   ProjectUtils::TTS_ALREADY_LAST_PAGE, ProjectUtils::TTS_CLOSE_PANEL})
      texts.emplace_back(id, 0);
    texts.emplace_back(ProjectUtils::TTS_PAGE, 1);
    Texts(texts);
    cfg::ItemCfg item;
    item.id = kResetItem;
    item.name = "Pill";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{item}));
    // Three named buddies, but none of them owned: tests that need owned buddies deliver the list
    // themselves.
    std::vector<cfg::BuddyCfg> rows;
    for (int id = 1; id <= 3; ++id) {
      cfg::BuddyCfg b;
      b.id = id;
      b.name = "B" + std::to_string(id);
      rows.push_back(b);
    }
    cfg::BuddyCfg::Load(tools::TableWriter::Write(rows));
  }

  // Constants and tables are global and would otherwise reach the tests that run after this one.
  void TearDown() override {
    cfg::ItemCfg::Reset();
    cfg::BuddyCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::BUDDY_TOWER_REFRESH_GOLD = 0;
    cfg::Consts::BUDDY_TOWER_SETBUDDYHP_ITEM = 0;
    cfg::Consts::BUDDY_TOWER_SETBUDDYHP_ITEM_NUM = 0;
    TowerTest::TearDown();
  }

  // The argument count per text. It has to agree with what the panel passes and with the lists
  // given to T(); a text that takes arguments needs a case here, as the default is none.
  static int ArgsOf(int id) {
    switch (id) {
      case P::TTS_ISFIGHT_BUDDYHP:
      case P::TTS_CAN_SELECT:
        return 4;
      case P::TTS_ISFIGHT_BUDDYDIE:
      case P::TTS_NOT_SELECT:
        return 3;
      case P::TTS_PROP_ADD_NUM:
      case P::TTS_CONFIRM_SET_BUDDYHP:
        return 2;
      case P::TTS_CURFLOOR:
      case P::TTS_ENTERBATTLE:
      case P::TTS_NOFIGHT:
      case P::TTS_CONFIRM_REFRESH:
      case P::TTS_HEALTH_ADD_NUM:
      case P::TTS_BOTHATK_ADD_NUM:
      case P::TTS_PDF_ADD_NUM:
      case P::TTS_MDF_ADD_NUM:
        return 1;
      default:
        return 0;
    }
  }
  // Builds the expected form of a filled-in text: T(8724, {"t1015", "10"}) gives "t8724 t1015 10".
  static std::string T(int id, const std::vector<std::string>& args = {}) {
    std::string s = "t" + std::to_string(id);
    for (const auto& a : args) s += " " + a;
    return s;
  }

  // Without a parameter the panel opens at the battle menu, unless it was last left through the
  // shop; with one it opens at the main menu. Pump() then lets the opening run before the test
  // looks at it.
  void Show(const std::any& param = {}) {
    ViewManager::GetInstance().ShowView(P::kName, -1, param);
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // Checks for null first, since there may be no panel once it is closed. State() has no such
  // check and is only for an open panel.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  Stage State() { return Panel()->State(); }
  void Steps(int n, D d = D::Right) {
    for (int i = 0; i < n; ++i) Swipe(d);
  }
  // The battle menu's entry `cell`, chosen with a double tap.
  void Battle(int cell) {
    // The cells are 0 the floor entry, 1 the positions, 2 the buff offer, 3 the held buffs and 4
    // the hit-point reset. Said() throws away the speech of getting there, so the test hears only
    // what the double tap causes.
    Show();
    Steps(cell);
    Said();
    DoubleTap();
  }
  // A line-up with hit points at floor 1: buddy 1 at position 1.
  void ReadyTower(int floor = 1) { Tower({Record(1, 50, 1), Record(2, 0, 0)}, {1}, floor); }
  // Plays the server's answer to an offer request; the panel moves to the buff stage on this
  // message, not on the double tap.
  void Offer(const std::vector<int>& ids) {
    SReFreshPropAdd m;
    m.setPropAddBuffid.assign(ids.begin(), ids.end());
    Deliver(m);
  }
  // Plays the server's answer to a pre-entry. The panel acts on the message alone, so tests may
  // send it without a request before it.
  void PreEntry(int result) {
    SPreEnterBuddyTowerBattle m;
    m.result = result;
    Deliver(m);
  }
  // Tells whether the menu grid is on screen. The panel hides it while a pre-entry is awaited and
  // during the confirmation, so this shows whether the menu was given back.
  bool GridShown() {
    engine::SceneObject* o = Panel()->Owner().Find("m_menus");
    return o != nullptr && o->ActiveSelf();
  }
};

TEST_F(BuddyTowerPanelTest, OpensAtTheMainMenuWithAParameterOrAfterTheShopElseAtTheBattle) {
  Tower({}, {}, 2);
  Show(std::any(true));
  EXPECT_EQ(State(), Stage::Menu);
  // Entries() holds the texts as displayed, with plain numbers, while the spoken form wraps
  // numbers in N() and ends an entry with a comma.
  EXPECT_EQ(Panel()->Entries(), (Lines{T(8702), T(8703), T(8704)}));
  EXPECT_EQ(Said(), (Lines{S(T(8702) + ",")}));
  EXPECT_EQ(fakes->control, (std::vector<bool>{false}));

  Panel()->Hide();
  Pump();
  Show();
  EXPECT_EQ(State(), Stage::Start);
  EXPECT_EQ(Panel()->Entries(), (Lines{T(8706, {"2"}), T(8707), T(8708), T(8709), T(8710)}));
  EXPECT_EQ(Said(), (Lines{S(T(8706, {N(2)}) + ",")}));

  Swipe(D::Up);  // the main menu
  Steps(1);
  Said();
  DoubleTap();  // the shop
  EXPECT_EQ(State(), Stage::Shop);
  // Hidden while in the shop stage. The panel remembers that across the hiding, so the next
  // opening without a parameter lands at the main menu and not at the battle.
  Panel()->Hide();
  Pump();
  Show();
  EXPECT_EQ(State(), Stage::Menu) << "back from the shop";
}

TEST_F(BuddyTowerPanelTest, TheMainMenuTellsTheFloorBeforeTheBattleMenuAndExplains) {
  Tower({}, {}, 2);
  Show(std::any(true));
  Said();
  DoubleTap();
  // The double tap only starts the telling of the floor. The battle menu follows when that speech
  // ends, and a second tap in between is ignored.
  EXPECT_EQ(Said(), (Lines{S(T(8705, {N(2)}))}));
  DoubleTap();
  EXPECT_EQ(Said(), Lines{}) << "the floor is being told";
  EXPECT_EQ(State(), Stage::Menu);
  FinishSpeech();
  EXPECT_EQ(State(), Stage::Start);
  EXPECT_EQ(Said(), (Lines{S(T(8706, {N(2)}) + ",")}));

  Swipe(D::Up);
  Steps(2);
  Said();
  DoubleTap();
  // With no introduction text set the panel repeats the entry, so that a blind player's tap is
  // never answered by silence.
  EXPECT_EQ(Said(), (Lines{S(T(8704) + ",")})) << "no explanation: the entry, not silence";
  fakes->intro = "how the tower works";
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("how the tower works")}));
  EXPECT_EQ(State(), Stage::Menu);

  // Closed while the floor is told: nothing more is said.
  Steps(2, D::Left);
  // Starts the telling of the floor again, whose end would normally open the battle menu. Closing
  // the panel must cancel that step, so finishing the speech brings neither a new stage nor a
  // word.
  DoubleTap();
  Said();
  Swipe(D::Down);
  EXPECT_EQ(Said(), (Lines{S(T(ProjectUtils::TTS_CLOSE_PANEL))}));
  FinishSpeech();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), Lines{});
}

TEST_F(BuddyTowerPanelTest, AnUnknownPreEntryAnswerKeepsTheBattleMenu) {
  ReadyTower();
  Battle(0);
  // Empties the recorded requests and errors, so that only what the unknown answer causes is
  // compared below.
  Requests();
  Errors();
  PreEntry(7);
  EXPECT_EQ(State(), Stage::Start);
  // Sending the pre-entry hid the menu. An answer the panel does not know must still bring it
  // back, or the player would be left without anything to choose.
  EXPECT_TRUE(GridShown());
  EXPECT_EQ(Said(), (Lines{S(T(8706, {N(1)}) + ",")}));
  EXPECT_EQ(Errors(), (Lines{"[BuddyTowerPanel.OnSPreEnterBuddyTowerBattle] unknown result 7"}));
}

TEST_F(BuddyTowerPanelTest, StageAndGestureLeadToTheTableStage) {
  // Each row names a way to a stage, the stage it must reach, one swipe and the stage after it.
  // The ways are closures because each has to run anew from a closed panel.
  struct Case {
    const char* name;
    std::function<void()> reach;
    Stage at;
    D swipe;
    bool slow;
    Stage then;  // a swipe up at the main menu hides the panel
  };
  // Exactly the price of a new offer and of a reset; with less, the two confirmation stages could
  // not be reached.
  fakes->gold = 50;
  fakes->items[kResetItem] = 2;
  auto start = [&] { Show(); };
  // A confirmation exists only after a warning, so this way needs a living line-up, a pre-entry
  // and the answer NoPropAdd.
  auto realBattle = [&] {
    ReadyTower();
    Battle(0);
    PreEntry(SPreEnterBuddyTowerBattle::NoPropAdd);
  };
  auto selectBuff = [&] {
    Battle(2);
    Offer({1, 3});
  };
  auto confirmBuff = [&] {
    selectBuff();
    // Two buffs are offered, so the cells are buff, buff, refresh, and two steps lead to the
    // refresh cell.
    Steps(2);
    DoubleTap();
  };
  const Case cases[] = {
      {"start up", start, Stage::Start, D::Up, false, Stage::Menu},
      {"start slow", start, Stage::Start, D::Up, true, Stage::Start},
      {"start left", start, Stage::Start, D::Left, false, Stage::Start},
      {"battle up", realBattle, Stage::RealBattle, D::Up, false, Stage::Start},
      {"battle slow", realBattle, Stage::RealBattle, D::Up, true, Stage::RealBattle},
      {"position up", [&] { Battle(1); }, Stage::SelectBuddy, D::Up, false, Stage::Start},
      {"buff up", selectBuff, Stage::SelectBuff, D::Up, false, Stage::Start},
      {"refresh up", confirmBuff, Stage::ConfirmSelectBuff, D::Up, false, Stage::SelectBuff},
      {"reset up", [&] { Battle(4); }, Stage::ConfirmSetBuddyHp, D::Up, false, Stage::Start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.reach();
    ASSERT_EQ(State(), c.at);
    // A slow swipe up must leave the stage as it is; only a quick one goes back a level.
    Swipe(c.swipe, c.slow ? 0.6f : 0.05f);
    EXPECT_EQ(State(), c.then);
    // Closes the panel so the next row opens it afresh. The first row ends at the main menu, yet
    // the next opens at the battle menu: only the shop is remembered.
    Panel()->Hide();
    Pump();
  }

  Show(std::any(true));
  Swipe(D::Up);
  EXPECT_FALSE(Shown()) << "a swipe up at the main menu hides the panel";
  Show();
  Swipe(D::Down);
  EXPECT_FALSE(Shown()) << "a swipe down closes all panels";
}

TEST_F(BuddyTowerPanelTest, TheFloorIsEnteredOnlyBelowTheTopAndWithHitPoints) {
  struct Case {
    const char* name;
    std::vector<BuddyTowerInfo> records;
    std::vector<int> lineup;
    int floor;
    std::string said;  // empty: the pre-entry goes out
  } const cases[] = {
      {"every floor cleared", {Record(1, 50, 1)}, {1}, 3, T(8741)},
      {"the last floor", {Record(1, 50, 1)}, {1}, 2, ""},
      {"no hit points", {Record(1, 0, 1), Record(2, 0, 2)}, {1, 2}, 1, T(8712)},
      {"no line-up", {Record(1, 50, 0)}, {}, 1, T(8712)},
      {"a line-up buddy without a record", {}, {1}, 1, T(8712)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tower(c.records, c.lineup, c.floor);
    Battle(0);
    if (c.said.empty()) {
      EXPECT_EQ(Said(), Lines{});
      EXPECT_FALSE(GridShown());
      auto frame = server.ReadFrame();
      ASSERT_TRUE(frame);
      EXPECT_EQ(frame->type, CPreEnterBuddyTowerBattle::TYPE);
      EXPECT_EQ(frame->body, testsupport::Ints({c.floor}));
      // The menu is hidden until the server answers, and a double tap in that time must not send a
      // second pre-entry.
      DoubleTap();
      EXPECT_EQ(Requests(), Types{}) << "no second pre-entry while the first is answered";
    } else {
      EXPECT_EQ(Said(), (Lines{S(c.said)}));
      EXPECT_EQ(Requests(), Types{});
    }
    EXPECT_EQ(State(), Stage::Start);
    Panel()->Hide();
    Pump();
  }
}

TEST_F(BuddyTowerPanelTest, AWarnedPreEntryIsConfirmedOnceAndNoBuddyKeepsTheBattleMenu) {
  ReadyTower();
  Battle(0);
  EXPECT_EQ(Requests(), (Types{CPreEnterBuddyTowerBattle::TYPE}));
  // NoBuddy is a refusal, not a warning: no confirmation stage is entered and the text is the same
  // as when the panel itself finds no hit points.
  PreEntry(SPreEnterBuddyTowerBattle::NoBuddy);
  EXPECT_EQ(State(), Stage::Start);
  EXPECT_TRUE(GridShown());
  EXPECT_EQ(Said(), (Lines{S(T(8712))}));
  // Sends a fresh pre-entry, which shows that the answer released the menu. The first pass of the
  // loop below then serves as its answer.
  DoubleTap();
  EXPECT_EQ(Requests(), (Types{CPreEnterBuddyTowerBattle::TYPE})) << "the battle menu works on";

  for (auto [result, text] : {std::pair{SPreEnterBuddyTowerBattle::NoPropAdd, 8713},
                              std::pair{SPreEnterBuddyTowerBattle::BuddyIsLow, 8714}}) {
    SCOPED_TRACE(result);
    PreEntry(result);
    EXPECT_EQ(State(), Stage::RealBattle);
    EXPECT_FALSE(GridShown());
    EXPECT_EQ(Said(), (Lines{S(T(text))}));
    // Two taps, one frame: the first confirmation uses up the permission that the warning gave.
    DoubleTap();
    DoubleTap();
    auto frame = server.ReadFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->type, CRealEnterBuddyTowerBattle::TYPE);
    EXPECT_EQ(frame->body, testsupport::Ints({1}));
    EXPECT_EQ(Requests(), Types{}) << "confirmed once";
    // Back to the battle menu, so that the next warning starts from there and not from the
    // confirmation it is meant to open.
    Swipe(D::Up);
    EXPECT_EQ(State(), Stage::Start);
    Said();
  }

  // A confirmation the manager refuses (the entry already went out) is spoken and the battle
  // menu comes back.
  PreEntry(SPreEnterBuddyTowerBattle::NoPropAdd);
  // Uses up the permission behind the panel's back, so the panel's own confirmation is the one
  // refused.
  Mgr().RealEnterBuddyTowerBattle(1);
  Requests();
  Said();
  DoubleTap();
  EXPECT_EQ(Requests(), Types{});
  EXPECT_EQ(State(), Stage::Start);
  EXPECT_TRUE(GridShown());
  // The refusal and the menu's first entry come as one utterance, so neither cuts the other off.
  EXPECT_EQ(Said(), (Lines{S(T(653) + "," + T(8706, {N(1)}) + ",")}));
}

TEST_F(BuddyTowerPanelTest, TheOfferHasACellPerBuffAndTheRefreshCell) {
  Tower({}, {}, 1);
  Battle(2);
  EXPECT_EQ(Requests(), (Types{CReFreshPropAdd::TYPE}));
  Offer({1, 2, 3});
  EXPECT_EQ(State(), Stage::SelectBuff);
  // Percentages are cut to whole numbers: buff 2 gives 2.5 % and is shown as 2. The refresh cell
  // always follows the buffs.
  EXPECT_EQ(Panel()->Entries(), (Lines{T(8724, {"t1015", "10"}), T(8724, {"t1015", "2"}),
                                       T(8724, {"t8737", "5"}), T(8725)}));
  EXPECT_EQ(Said(), (Lines{S(T(8724, {"t1015", N(10)}) + ",")}));
  // The two counts the panel logs: three buffs offered and four cells, one more for the refresh.
  EXPECT_EQ(Errors(),
            (Lines{"BuddyTowerMgr.Intance.mPropBuffIdList=3", "mSelectBuffMenuTypeList=4"}));

  // Even an empty offer leaves the refresh cell, so the player can still ask for another.
  Offer({});
  EXPECT_EQ(Panel()->Entries(), (Lines{T(8725)}));
  Offer({99, 3});
  EXPECT_EQ(Panel()->Entries(), (Lines{T(8724, {"t8737", "5"}), T(8725)}))
      << "a buff without a row is left out";
  Errors();
  Said();

  // Buff 99 was left out, so the first cell belongs to buff 3. The choice must follow the cells
  // shown and not the raw list from the server.
  DoubleTap();  // attack 5
  EXPECT_EQ(Requests(), (Types{CSelectPropAdd::TYPE}));
  DoubleTap();
  EXPECT_EQ(Requests(), Types{}) << "chosen once";
  Deliver(SSelectPropAdd{});
  EXPECT_EQ(Said(), (Lines{S(T(8726))}));
  // The stage changes only when the confirmation has been spoken; changing at once would talk over
  // it.
  EXPECT_EQ(State(), Stage::SelectBuff);
  FinishSpeech();
  EXPECT_EQ(State(), Stage::Start);
  EXPECT_EQ(Said(), (Lines{S(T(8706, {N(1)}) + ",")}));

  // Floor 1 is the current floor and now has its buff, so the entry is turned down by the panel
  // before any request is sent.
  Chosen({{1, 3}});
  Steps(2);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8736))})) << "the floor has its buff";
  EXPECT_EQ(Requests(), Types{});
}

TEST_F(BuddyTowerPanelTest, ANewOfferCostsGoldAndIsConfirmed) {
  Battle(2);
  Offer({1});
  Steps(1);
  Said();
  // One short of the price of 50. The refusal keeps the offer open, and with exactly 50 the next
  // tap is accepted.
  fakes->gold = 49;
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8727))}));
  EXPECT_EQ(State(), Stage::SelectBuff);
  fakes->gold = 50;
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8728, {N(50)}))}));
  EXPECT_EQ(State(), Stage::ConfirmSelectBuff);
  // Drops the first offer's request, so that only the paid one is compared.
  Requests();
  DoubleTap();
  EXPECT_EQ(Requests(), (Types{CAgainReFreshPropAdd::TYPE}));
  SAgainReFreshPropAdd again;
  again.setPropAddBuffid = {4, 5};
  Deliver(again);
  EXPECT_EQ(State(), Stage::SelectBuff);
  // Two new buffs and the refresh cell: the new offer replaces the old cells and does not add to
  // them.
  EXPECT_EQ(Panel()->Entries().size(), 3u);
}

TEST_F(BuddyTowerPanelTest, TheHeldBuffsAreSummedByPropertyInWholePercent) {
  Battle(3);
  EXPECT_EQ(Requests(), (Types{CCheckPropAdd::TYPE}));
  SCheckPropAdd held;
  // An empty message is a valid answer and has its own text, with no heading or sums.
  Deliver(held);
  EXPECT_EQ(Said(), (Lines{S(T(8734))}));
  held.buffids = {1, 2, 3, 6};
  Deliver(held);
  // Health is 10 % + 2.5 % = 12.5 %, spoken as 12, and attack is 5 %. Properties with a sum of
  // zero are left out, and the speed buff 6 is not mentioned.
  EXPECT_EQ(Said(), (Lines{S(T(8729) + T(8735, {N(12)}) + T(8738, {N(5)}))}));
  held.buffids = {4, 5};
  Deliver(held);
  EXPECT_EQ(Said(), (Lines{S(T(8729) + T(8739, {N(3)}) + T(8740, {N(3)}))}));
}

TEST_F(BuddyTowerPanelTest, TheHitPointResetIsConfirmedSentOnceAndAnswered) {
  SHpReset used;
  // The day's reset is used: the panel says so and neither asks for confirmation nor sends
  // anything.
  used.hpreset = true;
  Deliver(used);
  Battle(4);
  EXPECT_EQ(Said(), (Lines{S(T(8742))}));
  used.hpreset = false;
  Deliver(used);
  // One item of the two needed. The items are checked before the confirmation, so the stage stays
  // at the battle menu.
  fakes->items[kResetItem] = 1;
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8730))}));
  EXPECT_EQ(State(), Stage::Start);

  fakes->items[kResetItem] = 2;
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8731, {N(2), "Pill"}))}));
  EXPECT_EQ(State(), Stage::ConfirmSetBuddyHp);
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Requests(), (Types{CBuddyHpReset::TYPE}));
  SBuddyHpReset answer;
  answer.result = SBuddyHpReset::Defeat;
  Deliver(answer);
  EXPECT_EQ(Said(), (Lines{S(T(8733))}));
  // After a failure the confirmation is still open, and this one tap sends the reset again without
  // asking anew.
  DoubleTap();
  answer.result = SBuddyHpReset::Success;
  Deliver(answer);
  EXPECT_EQ(Said(), (Lines{S(T(8732))}));
  FinishSpeech();
  EXPECT_EQ(State(), Stage::Start);
  // The first request was already taken above, so this single one is the retry after the failure.
  EXPECT_EQ(Requests(), (Types{CBuddyHpReset::TYPE}));

  // A reset still on its way: the confirmation is refused aloud and the battle menu returns.
  Steps(4);
  DoubleTap();
  // Sends a reset directly while the panel's confirmation is open, so the panel's own attempt
  // meets one that is unanswered.
  Mgr().BuddyHpReset();
  Requests();
  Said();
  DoubleTap();
  EXPECT_EQ(Requests(), Types{});
  EXPECT_EQ(State(), Stage::Start);
  // The floor is 0 because this test delivers no tower snapshot.
  EXPECT_EQ(Said(), (Lines{S(T(653) + "," + T(8706, {N(0)}) + ",")}));
}

TEST_F(BuddyTowerPanelTest, ThePositionsTellWhoStandsThereAndWhetherItHasFallen) {
  // Buddy 3 and then buddy 1 claim position 1: the later one in the line-up stands there.
  Tower({Record(3, 9, 1), Record(1, 50, 1), Record(2, 0, 2)}, {3, 1, 2}, 1);
  Battle(1);
  EXPECT_EQ(State(), Stage::SelectBuddy);
  EXPECT_EQ(Panel()->Entries(),
            (Lines{T(8715, {"1", "B1", "50", "0"}), T(8716, {"2", "B2", "0"}), T(8717, {"3"})}));
  EXPECT_EQ(Said(), (Lines{S(T(8715, {N(1), "B1", N(50), N(0)}) + ",")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(T(8716, {N(2), "B2", N(0)}) + ",")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8718))})) << "no owned buddy outside the line-up";
  EXPECT_EQ(State(), Stage::SelectBuddy);
}

TEST_F(BuddyTowerPanelTest, TheBuddyListPagesByTenAndPlacesALivingBuddy) {
  // 23 owned buddies of one quality and no combat: in id order. Buddy 12 has fallen.
  std::vector<cfg::BuddyCfg> rows;
  buddy::msg::SBuddies owned;
  std::vector<BuddyTowerInfo> records;
  for (int id = 1; id <= 23; ++id) {
    cfg::BuddyCfg b;
    b.id = id;
    b.name = "B" + std::to_string(id);
    rows.push_back(b);
    owned.buddies.push_back({id, 1, id, 0, 0, 0});
    records.push_back(Record(id, id == 12 ? 0 : 10 * id, 0));
  }
  // Replaces the fixture's three rows; it has to stand before the owned list is delivered, so that
  // all 23 buddies have a row.
  cfg::BuddyCfg::Load(tools::TableWriter::Write(rows));
  buddies::BuddyMgrInit();
  Deliver(owned);
  Tower(records, {}, 1);
  Battle(1);
  Steps(1);  // position 2
  Said();
  DoubleTap();
  EXPECT_EQ(State(), Stage::RealSelectBuddy);
  // 23 buddies at ten to a page make pages of 10, 10 and 3.
  EXPECT_EQ(Panel()->PageNum(), 3);
  EXPECT_EQ(Panel()->Entries().size(), 10u);
  EXPECT_EQ(Said(), (Lines{S(T(79, {N(1)}) + T(8719, {"B1", N(1), N(10), N(0)}) + ",")}));
  Swipe(D::Up);
  EXPECT_EQ(State(), Stage::SelectBuddy);
  // Going back keeps the chosen position, so the player can return to the list without finding
  // position 2 again.
  EXPECT_EQ(Said(), (Lines{S(T(8717, {N(2)}) + ",")})) << "the same position";
  DoubleTap();
  Said();

  // Two fingers turn the page, left for the next one, where one finger moves between entries. The
  // new page starts at its first buddy, number 11.
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), (Lines{S(T(79, {N(2)}) + T(8719, {"B11", N(11), N(110), N(0)}) + ",")}));
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Entries().size(), 3u);
  Said();
  // On the last page a further turn is refused aloud and the page stays where it is.
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S(T(61))}));
  EXPECT_EQ(Panel()->Page(), 2);
  Swipe(D::Right, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), (Lines{S(T(79, {N(2)}) + T(8719, {"B11", N(11), N(110), N(0)}) + ",")}))
      << "two fingers back: the page is spoken too";

  Steps(1);  // buddy 12, fallen
  EXPECT_EQ(Said(), (Lines{S(T(8720, {"B12", N(12), N(0)}) + ",")}));
  // A fallen buddy can be heard but not placed; the panel refuses it itself and sends nothing.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8721))}));
  EXPECT_EQ(Requests(), Types{});
  Steps(1);  // the third bar of the second page: buddy 13
  Said();
  DoubleTap();
  auto frame = server.ReadFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->type, CAddBattleBuddy::TYPE);
  // The body is the buddy and then the position. It must be 13, the third of the second page:
  // taking the cell without the page's offset of ten would give 3.
  EXPECT_EQ(frame->body, testsupport::Ints({13, 2}));
  DoubleTap();
  EXPECT_EQ(Requests(), Types{}) << "placed once";

  SAddBattleBuddy answer;
  answer.result = SAddBattleBuddy::Defeat;
  Deliver(answer);
  EXPECT_EQ(Said(), (Lines{S(T(8723))}));
  // Index 12 is buddy 13, as the ids start at 1. The snapshot comes before the success answer,
  // because the position read out afterwards is built from these records.
  records[12] = Record(13, 130, 2);
  Tower(records, {13}, 1);
  answer.result = SAddBattleBuddy::Success;
  Deliver(answer);
  EXPECT_EQ(Said(), (Lines{S(T(8722))}));
  // Only the end of the speech leads back to the positions, where the same position 2 now tells of
  // the buddy just placed.
  FinishSpeech();
  EXPECT_EQ(State(), Stage::SelectBuddy);
  EXPECT_EQ(Said(), (Lines{S(T(8715, {N(2), "B13", N(130), N(0)}) + ",")}));
  Swipe(D::Up);
  EXPECT_EQ(State(), Stage::Start);
}

}  // namespace

}  // namespace buddy_tower_panel_test
