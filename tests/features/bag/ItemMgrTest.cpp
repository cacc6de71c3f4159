// The item manager: absolute counts (a zero stays and reads 0), the lists and their order, the
// use and compose checks in their order with their log lines, the formulas kept to the role's
// school (a formula sent again takes its new time window), the buddy-upgrade reminder, the
// bag's answers through the hub and the role's clear.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/ItemEnums.h"
#include "config/TaskEnums.h"
#include "features/bag/BagModule.h"
#include "features/bag/BagProvider.h"
#include "features/bag/BagTestEnv.h"
#include "features/bag/ItemMgr.h"
#include "hub/IBag.h"
#include "hub/ItemEvent.h"

namespace item_mgr_test {

namespace {

using bag::ItemMgr;
using namespace item::msg;

// Every other field keeps its default, so a row made here has no recycle value, mount experience
// or permission to use until SetUp gives it one.
cfg::ItemCfg Item(int id, int type, int order) {
  cfg::ItemCfg r;
  r.id = id;
  r.type = type;
  r.order = order;
  return r;
}

// The needs are pairs of item id and count for one composition; an empty list makes a formula that
// asks for no ingredient, as 43 does.
cfg::FormulaCfg Formula(int id, int location, int school, std::vector<cfg::ItemCfgIdNum> needs) {
  cfg::FormulaCfg r;
  r.id = id;
  r.appearLocation = location;
  r.specificMempai = school;
  r.listItemCfgIdNum = std::move(needs);
  return r;
}

class ItemMgrTest : public bagtest::BagTest {
 protected:
  void SetUp() override {
    BagTest::SetUp();
    // Items 1 and 3 share order 5 so that only their ids can settle their places, while 2 with
    // order 1 must come before both whatever its id.
    std::vector<cfg::ItemCfg> items = {
        Item(1, cfg::ItemType::Sundry, 5), Item(2, cfg::ItemType::Sundry, 1),
        Item(3, cfg::ItemType::Sundry, 5), Item(4, cfg::ItemType::HomeDeco, 0),
        Item(5, cfg::ItemType::CanUse, 0)};
    // Recycle value and mount experience go to one item each, so the recycle list can hold only 1
    // and the mount list only 3.
    items[0].recycleValue = 3;
    items[2].mountExp = 10;
    // The three usable rows are copies that differ in one point each: 10 is plain, 11 carries
    // random task 700 and 12 may not be used. A refusal in the use test therefore has one cause to
    // blame. Keep them that way when adding fields.
    cfg::ItemCfg use = Item(10, cfg::ItemType::CanUse, 0);
    use.ifCanUse = true;
    use.useLevel = 20;
    cfg::ItemCfg task = use;
    task.id = 11;
    task.randomTaskCfgId = 700;
    cfg::ItemCfg locked = use;
    locked.id = 12;
    locked.ifCanUse = false;
    items.insert(items.end(), {use, task, locked});
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    // Formula 40 is of school 6 and needs two of item 1 and one of item 2. 41 and 42 need the same
    // single item 3 and differ only in school, which separates the school check from the
    // ingredient check.
    cfg::FormulaCfg::Load(tools::TableWriter::Write(std::vector<cfg::FormulaCfg>{
        Formula(40, 1, 6, {{1, 2}, {2, 1}}), Formula(41, 2, 1, {{3, 1}}),
        Formula(42, 2, 2, {{3, 1}}), Formula(43, 2, 1, {})}));
    changes.clear();
    formulaChanges.clear();
    // The listeners record every event in the order raised, so one comparison covers ids, values,
    // order and the absence of extra events.
    ItemEvent::OnItemChangedEvent.Add([this](int id, int num) { changes.push_back({id, num}); });
    ItemEvent::OnFormulaChange.Add([this](int id, bool add) {
      formulaChanges.push_back({id, add});
    });
  }

  static ItemMgr& Mgr() { return ItemMgr::Instance(); }
  // The map sorts by id before the message is built, so Bag({{3, 1}, {1, 1}}) stores 1 ahead of 3.
  // Tests on storing order depend on this.
  static void Bag(std::map<std::int32_t, std::int32_t> items) {
    SItems m;
    m.items = std::move(items);
    Deliver(m);
  }
  static void Changed(int id, int num) {
    SItemChanged m;
    m.itemId = id;
    m.num = num;
    Deliver(m);
  }
  static void Formulas(std::vector<MsgFormula> set) {
    SFormula m;
    m.formulaSet = std::move(set);
    Deliver(m);
  }
  static void AddOrDelete(bool add, MsgFormula f) {
    SFormulaAddOrDelete m;
    m.isAdd = add;
    m.oneFormula = f;
    Deliver(m);
  }

  std::vector<std::pair<int, int>> changes;
  std::vector<std::pair<int, bool>> formulaChanges;
};

TEST_F(ItemMgrTest, InitAddsItsHandlersBesideTheOthersOfEachList) {
  // Another listener joined before (as a test or a tool may) keeps its place.
  int others = 0;
  // The handler lists are static and shared, and this listener captures a local by reference. The
  // token lets the end of the test remove it before that local is gone.
  const auto token = SItemChanged::handler.Add([&others](SItemChanged&) { ++others; });
  Mgr().Init();  // again: still one handler of the manager's own
  EXPECT_EQ(SItems::handler.Count(), 1u);
  // Two are the listener added above and the manager's own; three would mean that the second Init
  // had added the manager again.
  EXPECT_EQ(SItemChanged::handler.Count(), 2u);
  for (std::size_t n : {SCompose::handler.Count(), SUseItem::handler.Count(),
                        SFormula::handler.Count(), SFormulaAddOrDelete::handler.Count()})
    EXPECT_EQ(n, 1u);
  Changed(1, 4);
  EXPECT_EQ(others, 1);
  EXPECT_EQ(Mgr().GetItemNum(1), 4);
  SItemChanged::handler.Remove(token);
}

// Item 9 has no row in the tables, yet its count is stored and announced. It only stays out of the
// lists that need a row.
TEST_F(ItemMgrTest, CountsAreAbsoluteAndAZeroStaysButLeavesEveryList) {
  Bag({{1, 5}, {3, 2}});
  EXPECT_TRUE(changes.empty()) << "the full bag raises nothing";
  Changed(1, 0);
  Changed(9, 7);  // an item the bag never held
  // The event carries the new count and not the difference: item 1 falls from 5 to 0 and is
  // reported as 0, not as -5.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 0}, {9, 7}}));
  EXPECT_EQ(Mgr().GetItemNum(1), 0);
  EXPECT_EQ(Mgr().Items().count(1), 1u) << "the entry stays with 0";
  EXPECT_EQ(Mgr().GetItemNum(9), 7);
  EXPECT_TRUE(Mgr().GetRecycleItemCfgIdList().empty());
  EXPECT_EQ(Mgr().GetItemCfgIdList(cfg::ItemType::Sundry), std::vector<int>{3});
  // A full bag that leaves an item out makes it read 0.
  Bag({{1, 2}});
  EXPECT_EQ(Mgr().GetItemNum(3), 0);
  EXPECT_EQ(Mgr().GetItemNum(9), 0);
  EXPECT_EQ(Mgr().GetItemNum(1), 2);
}

TEST_F(ItemMgrTest, TheListsPickTheirItemsAndSortByOrderThenId) {
  // Item 4 is listed under two kinds on purpose, and item 5 is a usable item listed as a room
  // design. The expected lists show that the design list goes by the deal table, while the item
  // list also looks at the item's own type.
  others->deals = {{cfg::DropType::Item, 1},
                   {cfg::DropType::Item, 4},
                   {cfg::DropType::RoomDeco, 4},
                   {cfg::DropType::RoomDesign, 5},
                   {cfg::DropType::Item, 3}};
  Bag({{3, 1}, {1, 1}, {2, 1}, {4, 1}, {5, 1}, {77, 1}});  // 77 has no row
  // Item 2 leads with order 1; 1 and 3 tie at order 5, so the smaller id goes first. Item 4 is of
  // another type and 77 cannot be sorted without a row.
  EXPECT_EQ(Mgr().GetItemCfgIdList(cfg::ItemType::Sundry), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(Mgr().GetRecycleItemCfgIdList(), std::vector<int>{1});
  // A room decoration is not dealt as an item even when the deal table lists it so.
  EXPECT_EQ(Mgr().GetCanDealItemInBag(), (std::vector<int>{1, 3}));
  EXPECT_EQ(Mgr().GetCanDealRoomDecoInBag(), std::vector<int>{4});
  EXPECT_EQ(Mgr().GetCanDealRoomDesignInBag(), std::vector<int>{5});
  EXPECT_EQ(Mgr().GetCanUpLevelMount(), std::vector<int>{3});
  EXPECT_EQ(Mgr().GetItemCfgOrder(2), 1);
  // A missing row gives order 0 instead of failing, so callers can ask for any id.
  EXPECT_EQ(Mgr().GetItemCfgOrder(77), 0);
  EXPECT_FALSE(Errors().empty()) << "the item without a row is logged";
}

TEST_F(ItemMgrTest, TheUnsortedListsFollowTheOrderInWhichEachIdWasFirstStored) {
  others->deals = {{cfg::DropType::Item, 1}, {cfg::DropType::Item, 2}, {cfg::DropType::Item, 3}};
  Bag({{3, 1}, {1, 1}});
  // Item 2 has the lowest order value, so a list sorted by order would put it first. Its last
  // place in 1, 3, 2 proves that the deal list follows storing.
  Changed(2, 4);  // stored after the bag's two
  EXPECT_EQ(Mgr().GetCanDealItemInBag(), (std::vector<int>{1, 3, 2}));
  // The zero hides item 1 from the list but its entry keeps its place, which is why it returns in
  // front of 3 and not at the end.
  Changed(1, 0);
  EXPECT_EQ(Mgr().GetCanDealItemInBag(), (std::vector<int>{3, 2}));
  Changed(1, 5);  // back, in its first place
  EXPECT_EQ(Mgr().GetCanDealItemInBag(), (std::vector<int>{1, 3, 2}));
  // A new bag starts the order again; the sorted lists keep their own order.
  Bag({{2, 1}, {3, 1}});
  // Item 1 was first under the old bag. The new bag left it out and so dropped its place, and it
  // now joins behind 2 and 3.
  Changed(1, 1);
  EXPECT_EQ(Mgr().GetCanDealItemInBag(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(Mgr().GetItemCfgIdList(cfg::ItemType::Sundry), (std::vector<int>{2, 1, 3}));
}

TEST_F(ItemMgrTest, UseItemChecksInOrderAndLogsTheFirstThatFails) {
  struct Case {
    const char* what;
    int item;
    int num;
    std::function<void(bagtest::Others&)> setup;
    std::string error;  // empty: sent
  };
  // Some rows break two rules to fix which check comes first. Two of item 11 with one held would
  // fail both the one-at-a-time rule and the count, and the expected line is that of the rule.
  // Moving a check changes which line is logged.
  const Case cases[] = {
      {"bag closed", 10, 1, [](auto& o) { o.closed = {cfg::Function::Bag}; },
       "[ItemMgr.UseItem] Bag function is not open yet"},
      {"no row", 99, 1, nullptr, "[UseItem]item 99 is not exist."},
      {"may not be used", 12, 1, nullptr, "[UseItem]item 12 can not use."},
      {"level too low", 10, 1, [](auto& o) { o.level = 19; },
       "[UseItem]item 10 use level is greater than role level."},
      {"zero though held", 10, 0, nullptr, "[UseItem]illegal use num, useNum=0"},
      {"a random task item two at once, before the count", 11, 2, nullptr,
       "[UseItem]this item can only use one each time, itemCfgId=11"},
      {"the same random task held", 11, 1, [](auto& o) { o.randomTasks = {700}; },
       "[UseItem]already have a same random task can not use item to accept new random task."},
      {"too few", 10, 4, nullptr, "[ItemMgr.UseItem] do not have enough item 10"},
      {"sent", 10, 3, nullptr, ""},
      {"a random task item alone", 11, 1, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *others = bagtest::Others{};
    // Rows without a setup pass nullptr, which leaves the std::function empty; calling it
    // unchecked would throw.
    if (c.setup) c.setup(*others);
    Bag({{10, 3}, {11, 1}});
    ForgetSent();
    // Reading the log also empties it. The result is dropped here so that the comparison below
    // sees only the lines of this use.
    Errors();
    EXPECT_EQ(Mgr().UseItem(c.item, c.num), c.error.empty());
    if (c.error.empty()) {
      EXPECT_TRUE(Errors().empty());
      auto sent = Sent<CUseItem>();
      ASSERT_TRUE(sent);
      EXPECT_EQ(sent->itemId, c.item);
      EXPECT_EQ(sent->useNum, c.num);
      // A sent use must also register the reply it waits for, and no other.
      EXPECT_EQ(OnlineMgr::Ins().WaittingMsgIds(), std::set<std::int32_t>{SUseItem::TYPE});
    } else {
      // A list of exactly one line shows that the checks stop at the first failure instead of
      // logging each one.
      EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
      EXPECT_FALSE(OnlineMgr::Ins().LastSendMsg());
    }
  }
}

TEST_F(ItemMgrTest, ComposeChecksOneCompositionOnlyAndLogsTheFirstThatFails) {
  struct Case {
    const char* what;
    int formula;
    std::function<void(bagtest::Others&)> setup;
    std::string error;
  };
  // The bag of two of item 1 and one of item 2 covers formula 40 once. Choosing five still goes
  // out, because the count is checked for one composition and the chosen number is only passed on.
  const Case cases[] = {
      {"bag closed", 40, [](auto& o) { o.closed = {cfg::Function::Bag}; },
       "[ItemMgr.Compose] Bag function is not open yet"},
      {"no row", 99, nullptr, "[ItemMgr.Compose] formula is not exist, formulaId=99"},
      {"another school", 42, nullptr,
       "[ItemMgr.Compose] not same menpai, cannot compose, formulaId=42"},
      {"an ingredient short", 41, nullptr,
       "[ItemMgr.Compose] do not have enough item, formulaId=41"},
      {"one composition's worth held, five chosen", 40, nullptr, ""},
      {"not known but allowed", 43, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *others = bagtest::Others{};
    if (c.setup) c.setup(*others);
    Bag({{1, 2}, {2, 1}});
    ForgetSent();
    Errors();
    EXPECT_EQ(Mgr().Compose(c.formula, 5), c.error.empty());
    if (c.error.empty()) {
      auto sent = Sent<CCompose>();
      ASSERT_TRUE(sent);
      EXPECT_EQ(sent->formulaId, c.formula);
      EXPECT_EQ(sent->selectnum, 5);
      EXPECT_TRUE(Errors().empty());
    } else {
      EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
      EXPECT_FALSE(OnlineMgr::Ins().LastSendMsg());
    }
  }
  // The bag of the last case is still held here. Taking item 2 away leaves formula 40 one
  // ingredient short, while 43 needs nothing and stays possible.
  EXPECT_TRUE(Mgr().ifCanCompose(40));
  Changed(2, 0);
  EXPECT_FALSE(Mgr().ifCanCompose(40));
  EXPECT_TRUE(Mgr().ifCanCompose(43));
}

// Only the bag and change messages move counts. The reply to using all three leaves 3, so code
// listening to OnUseItem must not expect the count to have dropped already.
TEST_F(ItemMgrTest, TheRepliesGoOutUnchangedAndChangeNoCount) {
  Bag({{10, 3}});
  int composed = -1, used = -1;
  ItemEvent::OnCompose.Add([&composed](const SCompose& m) { composed = m.formulaId; });
  ItemEvent::OnUseItem.Add([&used](const SUseItem& m) { used = m.dropInfo.copper; });
  SCompose c;
  c.formulaId = 40;
  Deliver(c);
  SUseItem u;
  u.itemId = 10;
  u.useNum = 3;
  u.dropInfo.copper = 9;
  Deliver(u);
  EXPECT_EQ(composed, 40);
  EXPECT_EQ(used, 9);
  EXPECT_EQ(Mgr().GetItemNum(10), 3);
}

TEST_F(ItemMgrTest, FormulasAreKeptToTheRolesSchool) {
  // Five records leave two formulas: 41 is sent twice and held once with the window 3 to 4, and 40
  // stays because school 6 is accepted for this role.
  Formulas({{41, 1, 2}, {42, 1, 2}, {40, 5, 6}, {41, 3, 4}, {99, 0, 0}});
  EXPECT_EQ(Mgr().Formulas().size(), 2u) << "42 is another school's, 99 has no row";
  EXPECT_EQ(Mgr().Formulas().at(41).startTime, 3) << "the later of two records is kept";
  // Like the full bag, the full set is stored without events; only single additions and removals
  // raise them.
  EXPECT_TRUE(formulaChanges.empty());
  AddOrDelete(true, {42, 0, 0});   // another school: ignored
  AddOrDelete(false, {43, 0, 0});  // not held: ignored
  EXPECT_TRUE(formulaChanges.empty());
  AddOrDelete(true, {43, 0, 0});
  AddOrDelete(false, {40, 0, 0});
  EXPECT_EQ(formulaChanges, (std::vector<std::pair<int, bool>>{{43, true}, {40, false}}));
  const auto at2 = Mgr().GetFormulaListWithLocation(2);
  ASSERT_EQ(at2.size(), 2u);
  EXPECT_EQ(at2[0].formulaId, 41);
  EXPECT_EQ(at2[1].formulaId, 43);
  EXPECT_FALSE(Mgr().HasExpiryFormula()) << "40, the only one at location 1, was removed";
}

// A formula the server sends again (renewed) takes the new time window: keeping the old one
// would read a renewed formula as expired.
TEST_F(ItemMgrTest, AFormulaAddedAgainTakesItsNewTimeWindow) {
  Formulas({{40, 100, 200}});
  AddOrDelete(true, {40, 300, 900});
  EXPECT_EQ(Mgr().Formulas().at(40).startTime, 300);
  EXPECT_EQ(Mgr().Formulas().at(40).endTime, 900);
  // A renewal raises the same event as a first addition, so listeners must accept an add for a
  // formula already known.
  EXPECT_EQ(formulaChanges, (std::vector<std::pair<int, bool>>{{40, true}}));
  EXPECT_TRUE(Mgr().HasExpiryFormula());
}

TEST_F(ItemMgrTest, CountsKeepTheBuddyUpgradeReminder) {
  struct Case {
    const char* what;
    bool litBefore;
    bool full;  // SItems, else SItemChanged
    bool canUpgrade;
    bool litAfter;
  };
  // The two messages differ when no upgrade is possible: a full bag can light the reminder but
  // does not put it out, while a single change does both. Each starting state is set so that the
  // wrong behaviour would show.
  for (const Case& c : {Case{"full bag, can", false, true, true, true},
                        Case{"full bag, cannot: left alone", true, true, false, true},
                        Case{"change, can", false, false, true, true},
                        Case{"change, cannot: frozen", true, false, false, false}}) {
    SCOPED_TRACE(c.what);
    c.litBefore ? hints->ActivateHint(HT::UpgradeBuddy) : hints->FreezeHint(HT::UpgradeBuddy);
    others->canUpgradeBuddy = c.canUpgrade;
    c.full ? Bag({{1, 1}}) : Changed(1, 2);
    EXPECT_EQ(hints->HasSpecificHintRaw(HT::UpgradeBuddy), c.litAfter);
  }
}

TEST_F(ItemMgrTest, TheBagAnswersTheHubAndForgetsTheRoleOnClear) {
  bag::Install();
  Bag({{1, 6}});
  Formulas({{40, 1, 2}});
  EXPECT_EQ(hub::Bag().GetItemNum(1), 6);
  EXPECT_EQ(hub::Bag().GetItemNum(2), 0);
  EXPECT_TRUE(hub::Bag().HasExpiryFormula());
  bag::ClearRoleState();
  EXPECT_EQ(hub::Bag().GetItemNum(1), 0);
  EXPECT_FALSE(hub::Bag().HasExpiryFormula());
  // Clearing removes the entries themselves, unlike a change to zero, which keeps the entry and
  // reads 0.
  EXPECT_TRUE(Mgr().Items().empty());
}

}  // namespace

}  // namespace item_mgr_test
