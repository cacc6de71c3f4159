// The bag's use and sale actions: the count dialogs, the checks made before a request is sent,
// what is said when the answer comes (also when that speech is refused), where the panel goes
// after it, and the requests refused here before anything is sent.
#include <algorithm>
#include <limits>

#include "config/HomeTables.h"
#include "config/SkillTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "config/TradeTables.h"
#include "features/bag/BagPanelTestEnv.h"
#include "net/DropMsg.h"

namespace bag_panel_actions_test {

namespace {
using namespace bagpaneltest;
using MarketInfo = hub::ITrade::MarketInfo;

// Items: usable ones, a relic sold on the market, scripture items the vendor buys, and an item
// whose id is also a gem's id with a commodity of its own.
constexpr int kPotion = 101, kQuest = 102, kJunk = 103, kHigh = 104, kTeamQuest = 105;
// The number 202 is also the id of the jade gem loaded in SetUp, just as 201 is shared with the
// ruby. A lookup by id alone could therefore find the wrong kind of thing; the tests rely on the
// list's type to tell them apart.
constexpr int kRelic = 201, kCanjuan = 202, kCanjuanItems = 203, kCanjuanDear = 204;
constexpr int kGain = 301;
constexpr int kRuby = kRelic;  // a gem with the relic's id
constexpr int kRelicMarket = 1, kRubyMarket = 2, kOddMarket = 3;

cfg::ItemCfg Item(int id, const std::string& name, int type, bool canUse = false) {
  cfg::ItemCfg r;
  r.id = id;
  r.name = name;
  r.type = type;
  r.ifCanUse = canUse;
  return r;
}

// Fixture with small config tables and fake market, vendor and trading-house answers held in
// `others`. Tests put the panel straight into a state with At, call one of its methods through the
// Probe, then look at the menu, the counts, the spoken lines and what was sent or sold.
class BagActionsTest : public BagPanelTest {
 protected:
  // The tables and the fake sellers are filled before Show, so the panel opens on complete data.
  // The closing Said() throws away the lines spoken while opening, so that a test's first Heard
  // sees just its own.
  void SetUp() override {
    BagPanelTest::SetUp();
    // The two quest items differ in their random task: 900 cannot be taken as a team, 901 has
    // canTeam set further down. The team checks are told apart by this pair.
    auto quest = Item(kQuest, "quest", 7, true);
    quest.randomTaskCfgId = 900;
    auto teamQuest = Item(kTeamQuest, "teamquest", 7, true);
    teamQuest.randomTaskCfgId = 901;
    auto high = Item(kHigh, "high", 7, true);
    high.useLevel = 99;
    auto gain = Item(kGain, "gain", 10);
    gain.gainAudioCfgId = 55;
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{
        Item(kPotion, "potion", 7, true), quest, Item(kJunk, "junk", 7), high, teamQuest,
        Item(kRelic, "relic", 2), Item(kCanjuan, "canjuan", 14),
        Item(kCanjuanItems, "canjuan2", 14), Item(kCanjuanDear, "canjuan3", 14), gain}));
    // The ruby is of type 0 and the jade of type 1. The test about selling the last of a list
    // needs one gem in the primary list and one outside it.
    cfg::GemCfg ruby;
    ruby.id = kRuby;
    ruby.name = "ruby";
    ruby.type = 0;
    cfg::GemCfg jade = ruby;
    jade.id = 202;
    jade.name = "jade";
    jade.type = 1;
    cfg::GemCfg::Load(tools::TableWriter::Write(std::vector<cfg::GemCfg>{ruby, jade}));
    // Category 1 and sub-category 2 are the pair that the sale-entry test closes. The limit of 100
    // here against 10 in the ruby's row shows which row a count was checked against.
    cfg::MarketCfg relicRow;
    relicRow.id = kRelicMarket;
    relicRow.category = 1;
    relicRow.subCategory = 2;
    relicRow.currency = 1;
    relicRow.tradeLimit = 100;
    cfg::MarketCfg rubyRow = relicRow;
    rubyRow.id = kRubyMarket;
    rubyRow.currency = 0;
    rubyRow.tradeLimit = 10;
    // Differs from the relic's row in its currency, one that has no word, so a successful sale
    // under it has no price line to speak.
    cfg::MarketCfg oddRow = relicRow;
    oddRow.id = kOddMarket;
    oddRow.currency = 7;
    cfg::MarketCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::MarketCfg>{relicRow, rubyRow, oddRow}));
    // Pays 30 silver apiece: five sold are worth 150.
    cfg::WuxueSellCfg silver{};
    silver.id = 11;
    silver.propid = kCanjuan;
    silver.decomposetype = 1;
    silver.returnsilver = 30;
    // Pays in items instead of silver: two of kGain apiece, so five sold bring 10.
    cfg::WuxueSellCfg items{};
    items.id = 12;
    items.propid = kCanjuanItems;
    items.decomposetype = 2;
    items.itemid = kGain;
    items.itemnum = 2;
    // One piece still fits a 32-bit int, but three come to 6000000000, which does not. This row
    // drives the clamping case of the sale test.
    cfg::WuxueSellCfg dear = silver;
    dear.id = 13;
    dear.propid = kCanjuanDear;
    dear.returnsilver = 2000000000;
    cfg::WuxueSellCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::WuxueSellCfg>{silver, items, dear}));
    cfg::RandomTaskCfg solo;
    solo.id = 900;
    solo.name = "hunt";
    cfg::RandomTaskCfg group = solo;
    group.id = 901;
    group.name = "raid";
    group.canTeam = true;
    cfg::RandomTaskCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::RandomTaskCfg>{solo, group}));
    cfg::TaskCfg task;
    task.id = 700;
    task.name = "mission";
    cfg::TaskCfg::Load(tools::TableWriter::Write(std::vector<cfg::TaskCfg>{task}));
    others->itemMarket[kRelic] = MarketInfo{kRelicMarket, 40, true, 0};
    others->gemMarket[kRuby] = MarketInfo{kRubyMarket, 7, true, 0};
    // Each entry pairs the row's decomposetype with the row's id in WuxueSellCfg, so the two must
    // be changed together with the rows above.
    others->scripture = {{kCanjuan, {1, 11}}, {kCanjuanItems, {2, 12}}, {kCanjuanDear, {1, 13}}};
    SetStrings(Texts({{Probe::kSellFailed, 0}, {Probe::kCannotDoNow, 0}}));
    Show();
    Said();
  }

  // The tables are reached through static calls and outlive the fixture object, so they are reset
  // here to keep one test's rows out of the next.
  void TearDown() override {
    cfg::ItemCfg::Reset();
    cfg::GemCfg::Reset();
    cfg::MarketCfg::Reset();
    cfg::WuxueSellCfg::Reset();
    cfg::RandomTaskCfg::Reset();
    cfg::TaskCfg::Reset();
    BagPanelTest::TearDown();
  }

  // The panel in a list of a category, the list holding `ids`, at `page` and `index`.
  Probe At(Menu menu, MenuType type, std::vector<int> ids, int page = 0, int index = 0) {
    // The probe works on the live panel, not on a copy: several tests call At again, drop its
    // result and go on reading through an earlier probe. The one index is written to both the item
    // bar and the gem bar, so the helper serves either kind of list. It leaves gemMenu and the
    // counts alone; a test that needs them sets them itself.
    Probe p = Probed();
    p.menu() = menu;
    p.menuType() = type;
    p.list() = std::move(ids);
    p.page() = page;
    p.allItemIndex() = index;
    p.gemIndex() = index;
    return p;
  }
  // Whether `text` was among the lines spoken since the last call.
  bool Heard(const std::string& text) {
    // Taking the lines also empties the record. A second Heard after the same action finds
    // nothing, so parts of one utterance must be checked as a single string, and the match is on
    // the whole line.
    const Lines said = Said();
    return std::find(said.begin(), said.end(), S(text)) != said.end();
  }
  // Builds the expected form of a test string: id 5 gives "t5", and with an argument "t5[arg]".
  static std::string T(int id) { return "t" + std::to_string(id); }
  static std::string T(int id, const std::string& arg) { return T(id) + "[" + arg + "]"; }
  static std::vector<int> Ids(int from, int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(from + i);
    return v;
  }
};

// --- Use -------------------------------------------------------------------------------------

TEST_F(BagActionsTest, TheUseCountDialogOpensOnlyForSeveralPlainItems) {
  // `canUse` is the expected upper bound of the dialog. A row with a non-empty `said` is a
  // refusal, for which the counts are not compared.
  struct Case {
    int item, held;
    Menu menu;
    int canUse;
    std::string said;
  } cases[] = {
      {kPotion, 120, Menu::UseNum, 120, ""},
      {kPotion, 1, Menu::CaoZuo, 0, ""},                  // held once: straight to the operations
      {kQuest, 5, Menu::CaoZuo, 0, ""},                   // a random task: one at a time
      {kJunk, 5, Menu::CanUse, 0, T(P::TTS_NOT_CAOZUO)},  // neither usable nor sold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Items({{c.item, c.held}});
    Probe p = At(Menu::CanUse, MenuType::CanUse, {c.item});
    // Starting values that differ from the expected ones: 7 shows that the count is reset to 1,
    // and 0 shows that the bound is filled in just when the dialog opens.
    p.useNum() = 7;
    p.canUseNum() = 0;
    p.useCountEntry();
    EXPECT_EQ(p.menu(), c.menu);
    if (c.said.empty()) {
      EXPECT_EQ(p.useNum(), 1);
      EXPECT_EQ(p.canUseNum(), c.canUse);
    } else {
      EXPECT_TRUE(Heard(c.said));
    }
  }
}

// The bound is canUseNum, set to 120 by hand. A long step is clamped, not refused: 101 + 50 gives
// 120, and 50 - 50 gives 1, since the count never goes below one.
TEST_F(BagActionsTest, TheUseCountStepsByOneAndByFiftyWithinWhatIsHeld) {
  struct Case {
    int from, dir;
    bool longStep;
    int to;
  } cases[] = {{1, +1, true, 51},     {51, +1, true, 101},   {101, +1, true, 120},
               {120, +1, false, 120}, {119, +1, false, 120}, {120, -1, true, 70},
               {50, -1, true, 1},     {1, -1, false, 1},     {2, -1, false, 1}};
  Probe p = At(Menu::UseNum, MenuType::CanUse, {kPotion});
  p.canUseNum() = 120;
  for (const Case& c : cases) {
    p.useNum() = c.from;
    p.changeUseNum(c.dir, c.longStep);
    EXPECT_EQ(p.useNum(), c.to) << c.from << " " << c.dir << " " << c.longStep;
  }
}

TEST_F(BagActionsTest, EachUseCheckSpeaksItsReasonAndSendsNothing) {
  // Each row is built to fail one check while the rest of its data is in order. For instance the
  // potion is usable but held zero times, and the solo quest is held but its owner leads a team.
  struct Case {
    int item, held, team;
    bool sameTask;
    std::string said;
  } cases[] = {
      {999, 1, hub::ITeam::NoTeam, false, T(P::TTS_NONE_ITEM)},
      {kJunk, 1, hub::ITeam::NoTeam, false, T(P::TTS_NO_CAN_USE)},
      {kHigh, 1, hub::ITeam::NoTeam, false, T(P::TTS_LEVEL_USE_ITEM, N(99))},
      {kQuest, 1, hub::ITeam::NoTeam, true, T(P::TTS_HAVE_SAME_TASK, "hunt")},
      {kQuest, 1, hub::ITeam::TeamLeader, false, T(P::TTS_IN_TEAM)},
      {kTeamQuest, 1, hub::ITeam::TeamMember, false, T(P::TTS_NO_LEADER)},
      {kPotion, 0, hub::ITeam::NoTeam, false, T(P::TTS_NO_ITEM_NUM)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    // Drops the messages recorded so far, so that the null check at the end of the row speaks for
    // this row alone.
    OnlineMgr::Reset();
    Items({{c.item, c.held}});
    others->teamState = c.team;
    others->randomTasks.clear();
    // 900 is the task carried by kQuest, so the player already has the one the item would give.
    if (c.sameTask) others->randomTasks.insert(900);
    Probe p = At(Menu::CaoZuo, MenuType::CanUse, {c.item});
    p.caoZuoUse();
    EXPECT_TRUE(Heard(c.said));
    EXPECT_EQ(p.menu(), Menu::CaoZuo);
    EXPECT_EQ(Sent<item::msg::CUseItem>(), nullptr);
  }
  // A team leader may take a random task meant for teams.
  others->teamState = hub::ITeam::TeamLeader;
  Items({{kTeamQuest, 1}});
  // Treasure is a second category from which a use goes through, besides CanUse.
  Probe p = At(Menu::CaoZuo, MenuType::Treasure, {kTeamQuest});
  p.caoZuoUse();
  EXPECT_EQ(p.menu(), Menu::Useing);
  ASSERT_NE(Sent<item::msg::CUseItem>(), nullptr);
  // Only the usable categories use.
  OnlineMgr::Reset();
  // The potion itself is usable and was accepted from the CanUse list elsewhere; here the Relics
  // list type alone stops the use.
  Probe relic = At(Menu::CaoZuo, MenuType::Relics, {kPotion});
  relic.caoZuoUse();
  EXPECT_EQ(relic.menu(), Menu::CaoZuo);
  EXPECT_EQ(Sent<item::msg::CUseItem>(), nullptr);
}

TEST_F(BagActionsTest, AUseSendsTheChosenCountAndAUseRefusedHereGivesTheMenuBack) {
  Items({{kPotion, 30}});
  Probe p = At(Menu::CaoZuo, MenuType::CanUse, {kPotion});
  // Neither the default 1 nor the 30 held, so the message can have got its 12 from the chosen
  // count alone.
  p.useNum() = 12;
  p.caoZuoUse();
  EXPECT_EQ(p.menu(), Menu::Useing);
  auto sent = Sent<item::msg::CUseItem>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->itemId, kPotion);
  EXPECT_EQ(sent->useNum, 12);
  // The bag's function is shut: the manager refuses, no answer will come, and the function is
  // said to be not open yet.
  OnlineMgr::Reset();
  Said();
  others->closed.insert(cfg::Function::Bag);
  // The first use is still waiting for its answer, so the menu is put back by hand before trying
  // again.
  p.menu() = Menu::CaoZuo;
  p.caoZuoUse();
  EXPECT_EQ(Sent<item::msg::CUseItem>(), nullptr);
  EXPECT_EQ(p.menu(), Menu::CaoZuo);
  EXPECT_TRUE(Heard(T(P::TTS_FUNCTION_ON_OPEN)));
}

// Follows the time limit on an answer from both sides. A use enters Useing and starts a wait of
// kAnswerWaitSeconds; running out gives the operations menu back with a spoken reason, while an
// answer stops the wait and leaves the end of its speech to move the panel on.
TEST_F(BagActionsTest, AUseWhoseAnswerNeverComesGivesTheMenuBack) {
  Items({{kPotion, 30}});
  Probe p = At(Menu::CaoZuo, MenuType::CanUse, {kPotion});
  p.caoZuoUse();
  ASSERT_EQ(p.menu(), Menu::Useing);
  Clock().AdvanceFrame(Probe::kAnswerWaitSeconds - 1);
  Pump(2);
  EXPECT_EQ(p.menu(), Menu::Useing);
  Said();
  // Together with the step above this comes to half a second past the wait. Pump then runs the
  // frames in which the panel can notice it.
  Clock().AdvanceFrame(1.5);
  Pump(2);
  EXPECT_EQ(p.menu(), Menu::CaoZuo);
  EXPECT_TRUE(Heard(T(Probe::kCannotDoNow)));
  // An answer in time ends the wait: its speech may last longer than the wait.
  p.caoZuoUse();
  item::msg::SUseItem m;
  m.itemId = kPotion;
  m.useNum = 1;
  p.onUseItem(m);
  // More than the whole wait passes after the answer while its speech is still playing. The panel
  // must stay in Useing; falling back to CaoZuo here would mean the wait was not ended.
  Clock().AdvanceFrame(Probe::kAnswerWaitSeconds + 1);
  Pump(2);
  EXPECT_EQ(p.menu(), Menu::Useing);
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::CanUse);
}

TEST_F(BagActionsTest, TheUseAnswerNamesTheItemTheDropAndTheTask) {
  item::msg::SUseItem m;
  m.itemId = kPotion;
  m.useNum = 1;
  Items({{kPotion, 3}});
  Probe p = At(Menu::Useing, MenuType::CanUse, {kPotion});
  p.onUseItem(m);
  EXPECT_TRUE(Heard(T(P::TTS_USE_ITEM) + "potion。"));
  // A negative count adds a text of its own between the "use" text and the item's name.
  m.useNum = -1;
  m.dropInfo.copper = 50;
  m.acceptedTaskCfgId = 700;
  // The expected wording comes from the shared helper, so this test fixes where the drop stands in
  // the line, after the item and before the task, and not how it is worded.
  const std::string drop = Utils::GetDropInfo(m.dropInfo, true, true, false);
  p.onUseItem(m);
  EXPECT_TRUE(Heard(T(P::TTS_USE_ITEM) + T(P::TTS_USE_NUM_NEGATIVE) + "potion。" + drop + "。" +
                    T(P::TTS_GET_TASK) + "mission。"));
  // An unknown task adds nothing.
  m = {};
  // The message was cleared first, so neither the copper nor the negative count carries over into
  // this line.
  m.itemId = kPotion;
  m.acceptedTaskCfgId = 12345;
  p.onUseItem(m);
  EXPECT_TRUE(Heard(T(P::TTS_USE_ITEM) + "potion。"));
}

TEST_F(BagActionsTest, AfterTheUseTheListComesBackAtTheRightBarAlsoWhenTheAnswerIsNotHeard) {
  // Pages hold ten entries. In the first row 20 of 21 items remain, page 2 is empty, and the
  // selection moves to page 1, bar 9. In the fourth 12 remain, page 1 holds two, and bar 2 becomes
  // 1. In the last two remain and bar 1 still exists, so it stays.
  struct Case {
    int held;         // usable items before the use
    int page, index;  // the selection of the item used
    bool usedUp;
    int page2, index2;
  } cases[] = {
      {21, 2, 0, true, 1, 9},   // the last page emptied: the full page before, its last bar
      {21, 2, 0, false, 2, 0},  // one left of the 21st: nothing moves
      {20, 1, 3, false, 1, 3},  // a full last page keeps its bar while the item stays
      {13, 1, 2, true, 1, 1},   // the last bar of a partial page used up
      {3, 0, 1, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + " " + std::to_string(c.page) + ":" +
                 std::to_string(c.index) + (c.usedUp ? " used up" : ""));
    std::map<std::int32_t, std::int32_t> bag;
    for (int id : Ids(1000, c.held)) bag[id] = 2;
    // The ids from 1000 up have no rows in the fixture's table, so it is replaced for each case by
    // one that matches the bag.
    cfg::ItemCfg::Reset();
    std::vector<cfg::ItemCfg> rows;
    for (int id : Ids(1000, c.held)) rows.push_back(Item(id, "i" + std::to_string(id), 7, true));
    cfg::ItemCfg::Load(tools::TableWriter::Write(rows));
    // Turns the selection back into an id: page 2, index 0 is 1020, the 21st item.
    const int used = 1000 + c.page * 10 + c.index;
    if (c.usedUp) bag.erase(used);
    Items(bag);
    item::msg::SUseItem m;
    m.itemId = used;
    m.useNum = 1;
    // The panel still shows the list from before the use while the bag already holds the state
    // after it. The list size checked below proves that the list was rebuilt from the bag.
    Probe p = At(Menu::Useing, MenuType::CanUse, Ids(1000, c.held), c.page, c.index);
    // With the voice held the answer's speech is not heard, so the panel has to move on within the
    // pumped frames and not wait for a speech to end.
    HoldVoice();
    p.onUseItem(m);
    Pump(3);
    EXPECT_EQ(p.menu(), Menu::CanUse);
    EXPECT_EQ(p.page(), c.page2);
    EXPECT_EQ(p.allItemIndex(), c.index2);
    EXPECT_TRUE(p.fristTimeInBag());
    EXPECT_EQ(p.list().size(), bag.size());
    EXPECT_EQ(others->continued, 1);
    // Cleared so that the next row again expects exactly one.
    others->continued = 0;
    FinishSpeech();
    Said();
  }
}

TEST_F(BagActionsTest, UsingTheLastUsableItemSaysSoAndThenGoesToTheCategoryMenu) {
  Items({});
  item::msg::SUseItem m;
  m.itemId = kPotion;
  Probe p = At(Menu::Useing, MenuType::Treasure, {kPotion});
  p.onUseItem(m);
  // Drops the line about the use itself. Two speeches follow one another: the end of the first
  // brings the "nothing usable left" line and UseOver, and the end of that one opens the category
  // menu.
  Said();
  FinishSpeech();
  EXPECT_TRUE(Heard(T(P::TTS_NOT_HAVE_CAN_USE_ITEM)));
  EXPECT_EQ(p.menu(), Menu::UseOver);
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::Menu);
  EXPECT_TRUE(p.fristTimeInBag());
}

// --- Entering a sale -------------------------------------------------------------------------

TEST_F(BagActionsTest, ADoubleTapOnAListEntryChoosesTheWayItCanBeSold) {
  // `entered`, `subOpen` and `deal` are the conditions fed to the panel; `after` and `said` are
  // the outcome. A trading-house entry leads to the operations menu even though the thing also has
  // an open commodity, and the scripture vendor is reached even when the market is not entered.
  struct Case {
    const char* name;
    Menu menu;
    MenuType type;
    int id;
    bool entered, subOpen, deal;
    Menu after;
    int said;  // 0: nothing of the sale's own
  } cases[] = {
      {"market", Menu::Relics, MenuType::Relics, kRelic, true, true, false, Menu::SellInfo, 0},
      {"market not entered", Menu::Relics, MenuType::Relics, kRelic, false, true, false,
       Menu::Relics, P::TTS_NOT_LEVEL},
      {"sub-category shut", Menu::Relics, MenuType::Relics, kRelic, true, false, false,
       Menu::Relics, P::TTS_FUNCTION_ON_OPEN},
      {"trading house", Menu::Relics, MenuType::Relics, kRelic, true, true, true, Menu::CaoZuo, 0},
      {"scripture, market not entered", Menu::ScriptureCanjuan, MenuType::ScriptureCanjuan,
       kCanjuan, false, true, false, Menu::SellInfo, 0},
      {"not sold", Menu::CanJuan, MenuType::CanJuan, kPotion, true, true, false, Menu::CanJuan,
       P::TTS_NOT_SELL},
      {"gem market", Menu::Primary, MenuType::Gem, kRuby, true, true, false, Menu::SellInfo, 0},
      {"gem trading house", Menu::Primary, MenuType::Gem, kRuby, true, true, true, Menu::CaoZuo, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    others->closedSubCategories.clear();
    // The category and sub-category of the relic's market row.
    if (!c.subOpen) others->closedSubCategories.insert({1, 2});
    others->deals.clear();
    // The trading house keys things by kind and id: 2 for a gem, 0 for an item. The kind matters
    // because kRuby and kRelic are the same number.
    if (c.deal) others->deals.insert({c.type == MenuType::Gem ? 2 : 0, c.id});
    Probe p = At(c.menu, c.type, {c.id});
    // When this flag is false the market refuses with TTS_NOT_LEVEL, while the sale to the
    // scripture vendor goes ahead.
    p.isTrue() = c.entered;
    // A leftover count, to show that opening the sale dialog starts again from 1.
    p.sellNum() = 9;
    if (c.type == MenuType::Gem)
      p.gemListDoubleTap();
    else
      p.itemListDoubleTap();
    EXPECT_EQ(p.menu(), c.after);
    if (c.after == Menu::SellInfo) {
      EXPECT_EQ(p.sellNum(), 1);
    }
    if (c.said != 0) {
      EXPECT_TRUE(Heard(T(c.said)));
    }
  }
}

TEST_F(BagActionsTest, TheOperationsMenuSellsTheCommodityOfTheListsKindOfThing) {
  // The item and the gem share an id: the gem's commodity is closed, the item's open.
  others->gemMarket[kRuby].opened = false;
  Probe p = At(Menu::CaoZuo, MenuType::Relics, {kRelic});
  p.isTrue() = true;
  p.caoZuoSell();
  EXPECT_EQ(p.menu(), Menu::SellInfo);
  // Moves the same panel to the gem list; `p` sees the change. The flag set above still holds, so
  // the refusal comes from the gem's closed commodity.
  At(Menu::CaoZuo, MenuType::Gem, {kRuby});
  p.caoZuoSell();
  EXPECT_EQ(p.menu(), Menu::CaoZuo);
  EXPECT_TRUE(Heard(T(P::TTS_NOT_SELL)));
}

// --- Choosing how many to sell -------------------------------------------------------------

TEST_F(BagActionsTest, TheSaleCountKeepsToWhatIsHeldAndToTheTradeLimit) {
  // The upper bound is the smaller of what is held and the commodity's trade limit: 100 for the
  // relic, 10 for the ruby, none for scripture. From 60 a long step would give 110 and stops at
  // 100; with 70 held, 30 + 50 stops at 70. The limit text is spoken when the count already stands
  // at the limit, not when a step arrives there.
  struct Case {
    const char* name;
    MenuType type;
    int id, held, from, dir;
    bool longStep;
    int to;
    bool limitSaid;
  } cases[] = {
      {"item +1", MenuType::Relics, kRelic, 500, 1, +1, false, 2, false},
      {"item +1 at held", MenuType::Relics, kRelic, 5, 5, +1, false, 5, false},
      {"item +50", MenuType::Relics, kRelic, 500, 1, +1, true, 51, false},
      {"item +50 to the limit", MenuType::Relics, kRelic, 500, 60, +1, true, 100, false},
      {"item +50 to held", MenuType::Relics, kRelic, 70, 30, +1, true, 70, false},
      {"item at the limit", MenuType::Relics, kRelic, 500, 100, +1, false, 100, true},
      {"gem +50 to its limit", MenuType::Gem, kRuby, 500, 1, +1, true, 10, false},
      {"gem at its limit", MenuType::Gem, kRuby, 500, 10, +1, true, 10, true},
      {"scripture +50 has no limit", MenuType::ScriptureCanjuan, kCanjuan, 500, 100, +1, true, 150,
       false},
      {"scripture +50 to held", MenuType::ScriptureCanjuan, kCanjuan, 120, 100, +1, true, 120,
       false},
      {"-1", MenuType::Relics, kRelic, 500, 2, -1, false, 1, false},
      {"-1 at 1", MenuType::Relics, kRelic, 500, 1, -1, false, 1, false},
      {"-50", MenuType::Relics, kRelic, 500, 80, -1, true, 30, false},
      {"-50 to 1", MenuType::Relics, kRelic, 500, 50, -1, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The other kind is emptied because the ids coincide; a count taken from the wrong bag would
    // then be zero and show up at once.
    if (c.type == MenuType::Gem) {
      Items({});
      Gems({{c.id, c.held}});
    } else {
      Gems({});
      Items({{c.id, c.held}});
    }
    Probe p = At(Menu::SellInfo, c.type, {c.id});
    p.sellNum() = c.from;
    Said();
    p.changeSellNum(c.dir, c.longStep);
    EXPECT_EQ(p.sellNum(), c.to);
    EXPECT_EQ(Heard(T(P::TTS_DEAL_LIMIT)), c.limitSaid);
  }
}

// --- Selling ---------------------------------------------------------------------------------

TEST_F(BagActionsTest, ASaleGoesToTheMarketOrTheScriptureVendorOfTheListsKindOfThing) {
  Items({{kRelic, 50}, {kCanjuan, 50}, {kCanjuanItems, 50}, {kCanjuanDear, 50}});
  Gems({{kRuby, 50}});
  // An empty tuple is all zeros, which marks the seller that must receive nothing. The scripture
  // price is a total, 5 x 30 = 150 silver or 5 x 2 = 10 items, whereas the market is sent the
  // price of one piece.
  struct Case {
    const char* name;
    MenuType type;
    int id, n;
    std::tuple<int, int, int> market;     // (marketCfgId, amount, price); 0: none
    std::tuple<int, int, int> scripture;  // (item, count, price); 0: none
  } cases[] = {
      {"item", MenuType::Relics, kRelic, 3, {kRelicMarket, 3, 40}, {}},
      {"buddy token", MenuType::BuddyToKen, kRelic, 2, {kRelicMarket, 2, 40}, {}},
      {"gem with an item's id", MenuType::Gem, kRuby, 4, {kRubyMarket, 4, 7}, {}},
      {"scripture for silver", MenuType::ScriptureCanjuan, kCanjuan, 5, {}, {kCanjuan, 5, 150}},
      {"scripture for items",
       MenuType::ScriptureCanjuan,
       kCanjuanItems,
       5,
       {},
       {kCanjuanItems, 5, 10}},
      {"a total past 32 bits is clamped",
       MenuType::ScriptureCanjuan,
       kCanjuanDear,
       3,
       {},
       {kCanjuanDear, 3, std::numeric_limits<std::int32_t>::max()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    others->marketSales.clear();
    others->scriptureSales.clear();
    Probe p = At(Menu::SellInfo, c.type, {c.id});
    // The count is set directly, past the dialog's stepping, so sell() is tested on its own.
    p.sellNum() = c.n;
    p.sell();
    EXPECT_EQ(p.menu(), Menu::Selling);
    if (std::get<0>(c.market) != 0)
      EXPECT_EQ(others->marketSales, (std::vector<std::tuple<int, int, int>>{c.market}));
    else
      EXPECT_TRUE(others->marketSales.empty());
    if (std::get<0>(c.scripture) != 0)
      EXPECT_EQ(others->scriptureSales, (std::vector<std::tuple<int, int, int>>{c.scripture}));
    else
      EXPECT_TRUE(others->scriptureSales.empty());
  }
}

TEST_F(BagActionsTest, ASaleThatCannotBeMadeStaysInTheDialogAndSaysWhy) {
  // The potion is held but has neither a commodity nor a vendor entry. Asking for 3 of 2 fails on
  // the number, asking for 1 gets as far as having no buyer.
  Items({{kPotion, 2}, {kRelic, 2}});
  struct Case {
    const char* name;
    MenuType type;
    int id, n;
    bool accepted;
    int said;
  } cases[] = {
      {"no row", MenuType::Relics, 999, 1, true, P::TTS_NONE_ITEM},
      {"fewer held", MenuType::Relics, kPotion, 3, true, P::TTS_SELL_ITEM_NUM_ERROR},
      {"nobody buys it", MenuType::Relics, kPotion, 1, true, P::TTS_NOT_SELL},
      {"the market refuses here", MenuType::Relics, kRelic, 1, false, Probe::kCannotDoNow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Switches the fake market between taking and refusing the request; a refusal must not leave
    // the panel waiting in Selling.
    others->sellAccepted = c.accepted;
    Probe p = At(Menu::SellInfo, c.type, {c.id});
    p.sellNum() = c.n;
    p.sell();
    EXPECT_EQ(p.menu(), Menu::SellInfo);
    EXPECT_TRUE(Heard(T(c.said)));
  }
}

TEST_F(BagActionsTest, TheMarketsAnswerIsSpokenThenTheListRefreshed) {
  Items({{kRelic, 5}});
  // The spoken total is price times amount: 40 x 3 = 120.
  struct Case {
    int marketCfgId, price, amount;
    std::string said;
  } cases[] = {
      {kRelicMarket, 40, 3, T(P::TTS_SELL_PRICE_SILVER, N(120)) + P::CurrencyWord(1, true)},
      // The total is summed in 64 bits.
      {kRelicMarket, 2000000000, 3,
       T(P::TTS_SELL_PRICE_SILVER, N(6000000000LL)) + P::CurrencyWord(1, true)},
      {kOddMarket, 40, 3, ""},  // a currency without a word says nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    others->itemMarket[kRelic] = MarketInfo{c.marketCfgId, c.price, true, 0};
    // The bar stands on 999, which is not held. The refresh must drop that entry and bring the bar
    // from 1 back to 0.
    Probe p = At(Menu::Selling, MenuType::Relics, {kRelic, 999});
    p.sellNum() = c.amount;
    p.allItemIndex() = 1;
    p.onMarketSell({c.marketCfgId, c.amount, MarketSellAnswer::Success});
    if (!c.said.empty()) {
      EXPECT_TRUE(Heard(c.said));
    }
    // The count is reset as soon as the answer arrives, but the menu leaves Selling when the
    // speech has ended.
    EXPECT_EQ(p.sellNum(), 1);
    EXPECT_EQ(p.menu(), Menu::Selling);
    FinishSpeech();
    EXPECT_EQ(p.menu(), Menu::Relics);
    EXPECT_EQ(p.list(), (std::vector<int>{kRelic}));
    EXPECT_EQ(p.allItemIndex(), 0);
    Said();
  }
}

TEST_F(BagActionsTest, AChangedPriceOrARefusedSaleGoesBackToTheDialog) {
  Items({{kRelic, 5}});
  Probe p = At(Menu::Selling, MenuType::Relics, {kRelic});
  // Set away from 1 so that the reset on returning to the dialog can be seen.
  p.sellNum() = 4;
  p.onMarketSell({kRelicMarket, 4, MarketSellAnswer::PriceChanged});
  const float tipEnd = Panel()->LastTipsTime();
  EXPECT_TRUE(Heard(T(P::TTS_CHANGE_PRICE)));
  EXPECT_EQ(Panel()->LastTipsTime(), tipEnd);
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::SellInfo);
  EXPECT_EQ(p.sellNum(), 1);
  // Another result: the failure is said, and the dialog comes back even unheard.
  p.menu() = Menu::Selling;
  p.sellNum() = 4;
  Said();
  p.onMarketSell({kRelicMarket, 4, 7});
  EXPECT_TRUE(Heard(T(Probe::kSellFailed)));
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::SellInfo);
  p.menu() = Menu::Selling;
  // The same failure again with the voice held: frames alone must bring the dialog back, since no
  // speech will end.
  HoldVoice();
  p.onMarketSell({kRelicMarket, 4, 7});
  Pump(3);
  EXPECT_EQ(p.menu(), Menu::SellInfo);
}

TEST_F(BagActionsTest, AfterASaleThePageAndTheBarFollowTheShorterList) {
  // Unlike after a use, stepping back from an emptied page keeps the bar: 20 left gives page 1,
  // bar 0, not bar 9. With 24 left the partial page has four entries, so bar 7 becomes 3 although
  // page 0 itself is full.
  struct Case {
    int before, page, index;
    bool soldUp;
    int page2, index2;
  } cases[] = {
      {21, 2, 0, true, 1, 0},   // 20 left: the second page, its first bar kept
      {25, 0, 7, true, 0, 3},   // 24 left: the bar follows the partial count on every page
      {25, 2, 4, false, 2, 4},  // nothing sold up
      {3, 0, 2, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " " + std::to_string(c.page) + ":" +
                 std::to_string(c.index));
    std::vector<cfg::ItemCfg> rows;
    std::map<std::int32_t, std::int32_t> bag;
    for (int id : Ids(1000, c.before)) {
      rows.push_back(Item(id, "r" + std::to_string(id), 2));
      // One of each, so selling a single piece uses the entry up; the rows that keep it leave the
      // bag untouched.
      bag[id] = 1;
    }
    cfg::ItemCfg::Reset();
    cfg::ItemCfg::Load(tools::TableWriter::Write(rows));
    if (c.soldUp) bag.erase(1000 + c.page * 10 + c.index);
    Items(bag);
    Probe p = At(Menu::Selling, MenuType::Relics, Ids(1000, c.before), c.page, c.index);
    p.onMarketSell({kRelicMarket, 1, MarketSellAnswer::Success});
    FinishSpeech();
    EXPECT_EQ(p.menu(), Menu::Relics);
    EXPECT_EQ(p.page(), c.page2);
    EXPECT_EQ(p.allItemIndex(), c.index2);
    Said();
  }
}

// Where the panel goes depends on what remains: the same list if it still has entries, the gem
// submenu if just other gems are left, the category menu if the category is empty.
TEST_F(BagActionsTest, SellingTheLastOfAListLeavesForTheMenuAbove) {
  // The last primary gem sold, an advanced one left: the gem submenu.
  Gems({{202, 3}});
  Probe p = At(Menu::Selling, MenuType::Gem, {kRuby});
  // At does not set the gem submenu. It has to be Primary here, and the second part of the test
  // relies on it staying so.
  p.gemMenu() = bag::BagPanel::GemMenu::Primary;
  p.onMarketSell({kRubyMarket, 1, MarketSellAnswer::Success});
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::Gem);
  EXPECT_EQ(p.gemMenuIndex(), 0);
  // Primary gems left: their list, the bar brought back into it.
  Gems({{kRuby, 2}, {202, 3}});
  // 555 is not held, so the rebuilt list shrinks to the ruby and bar 1 falls back to 0.
  At(Menu::Selling, MenuType::Gem, {kRuby, 555}, 0, 1);
  p.onMarketSell({kRubyMarket, 1, MarketSellAnswer::Success});
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::Primary);
  EXPECT_EQ(p.list(), (std::vector<int>{kRuby}));
  EXPECT_EQ(p.gemIndex(), 0);
  // Nothing of the category left: the category menu.
  Items({});
  At(Menu::Selling, MenuType::Relics, {kRelic});
  p.onMarketSell({kRelicMarket, 1, MarketSellAnswer::Success});
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::Menu);
  EXPECT_TRUE(p.fristTimeInBag());
}

TEST_F(BagActionsTest, TheScriptureVendorsAnswerIsSpokenAndTheListRefreshedEvenOnFailure) {
  // With `gain` at 0 the price is an amount of silver; otherwise `gain` is an item id and the
  // price is how many of it were received. A non-zero result is a failure, after which the list is
  // still rebuilt.
  struct Case {
    int result, gain, price;
    std::string said;
  } cases[] = {
      {0, 0, 150, T(P::TTS_SELL_PRICE_SILVER, N(150)) + T(P::TTS_SILVER_ONE)},
      {0, kGain, 10, T(P::TTS_DECOMPOSE_PRICE_ITEM) + "[" + N(10) + "][gain],"},
      {1, 0, 0, T(Probe::kSellFailed)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    // Two scripture items, the second sold up; the list was entered from the canjuan list.
    Items({{kCanjuan, 3}});
    // The bar stands on the entry that is no longer in the bag, so each row also checks that it is
    // brought back to 0.
    Probe p = At(Menu::Selling, MenuType::ScriptureCanjuan, {kCanjuan, kCanjuanItems}, 0, 1);
    p.onSSellWuxue(c.result, c.gain, c.price);
    EXPECT_TRUE(Heard(c.said));
    FinishSpeech();
    EXPECT_EQ(p.menu(), Menu::ScriptureCanjuan);
    EXPECT_EQ(p.list(), (std::vector<int>{kCanjuan}));
    EXPECT_EQ(p.allItemIndex(), 0);
    Said();
  }
  // A scripture item sold from another list goes back to that list.
  Items({{kCanjuan, 3}, {kRelic, 1}});
  // The destination follows the list the panel was in, not the vendor that answered. The voice is
  // held as well, so the return must not depend on the speech.
  Probe p = At(Menu::Selling, MenuType::Relics, {kRelic});
  HoldVoice();
  p.onSSellWuxue(0, 0, 30);
  Pump(3);
  EXPECT_EQ(p.menu(), Menu::Relics);
}

}  // namespace

}  // namespace bag_panel_actions_test
