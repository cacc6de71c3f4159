// The market manager: the lookups and the category tree of the current server, the spoken
// reasons against the market map, every request's checks in order with their exact log lines
// (the purchase's money in 64 bits against the stored price, never the price argument), the
// market's data replaced by a snapshot (a repeated commodity logged, the later kept), the trade
// records (newest first, capped, successes only), the rankings (fixed prices left out, an
// infinite rise first, at most five, emptied by a day change), the pushes, the guide's
// commodity, today's change of a price, the session's clear and the hub's answers.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MarketTestEnv.h"
#include "config/TaskEnums.h"

namespace markettest {
namespace market_mgr_test {

namespace {

using namespace market::msg;
using trade::MarketMgr;
using trade::MarketMgrEvent;
using Change = MarketMgr::PriceChange;

// A missing list becomes {-99}, so a null pointer fails the comparison instead of crashing the
// test, and it cannot be taken for an empty list.
std::vector<int> Ids(const std::vector<int>* list) {
  return list != nullptr ? *list : std::vector<int>{-99};
}

// Writes the events of the market into one list as short texts. A test can then compare not just
// which events came but also their order across different events.
class MarketMgrTest : public MarketTest {
 protected:
  void SetUp() override {
    MarketTest::SetUp();
    // The three reasons for refusing the market map. Their texts must be loaded for the refusals
    // to be heard as t4122, t4123 and t2729.
    Texts({{MarketMgr::TTS_IN_TEAM, 0},
           {MarketMgr::TTS_IN_NOT_NORMAL, 0},
           {MarketMgr::TTS_LEVEL_NOT_MEET, 0}});
    // A purchase is noted by its result alone, a sale by commodity, amount and result, so the
    // expected lines of the two differ in length.
    MarketMgrEvent::OnMarketBuy.Add(
        [this](const SMarketBuy& m) { heard.push_back("buy " + std::to_string(m.result)); });
    MarketEvent::OnMarketSell.Add([this](const MarketSellAnswer& a) {
      heard.push_back("sell " + std::to_string(a.marketCfgId) + " " + std::to_string(a.amount) +
                      " " + std::to_string(a.result));
    });
    MarketEvent::OnEnterMarket.Add([this] { heard.push_back("entered"); });
    MarketMgrEvent::OnMarketRankChanged.Add([this] { heard.push_back("rank"); });
    MarketMgrEvent::OnMarketChanged.Add(
        [this](int id) { heard.push_back("changed " + std::to_string(id)); });
    MarketMgrEvent::OnMarketOpened.Add(
        [this](int id) { heard.push_back("opened " + std::to_string(id)); });
    MarketMgrEvent::OnMarketClosed.Add(
        [this](int id) { heard.push_back("closed " + std::to_string(id)); });
    MarketMgrEvent::OnEnterMarketMap.Add(
        [this](int result) { heard.push_back("map " + std::to_string(result)); });
    // Drops what setting up has logged, so that a test's first look at the errors shows its own.
    Errors();
  }
  // Hands the list over and leaves it empty, so each call returns what was heard since the one
  // before.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    out.swap(heard);
    return out;
  }
  template <class M>
  void Traded(int id, int amount, int result, int time) {
    // Answers a trade as the server would: M chooses purchase or sale, and the record's side
    // follows from it, true for SMarketBuy.
    M m;
    m.marketCfgId = id;
    m.amount = amount;
    m.result = result;
    // The record is filled in whatever the result. A failed trade therefore carries one too, and
    // it is the manager that has to leave it out.
    m.MarketRecordRoleInfo = Record(time, id, std::is_same_v<M, SMarketBuy>);
    Deliver(m);
  }
  // The tests give their records different times, so the list of times shows both which records
  // were kept and their order.
  static std::vector<int> Times() {
    std::vector<int> out;
    for (const auto& r : Mgr().GetMarketRecordRoleInfos()) out.push_back(r.buyOrSellTime);
    return out;
  }

  std::vector<std::string> heard;
};

TEST_F(MarketMgrTest, TheLookupsAndTheTreeHoldTheCurrentServersRowsInTableOrder) {
  // Row 17 names a sub-category its category lacks: logged at the start and left out.
  Mgr().Reset();
  // Drops anything logged up to the reset, so that the line checked next comes from MarketMgrInit.
  Errors();
  trade::MarketMgrInit();
  EXPECT_EQ(Errors(), (Lines{"market category 2 do not have the 5 index sub category."}));
  // Commodity 21 gets a state although its row is another server's. The null for item 105 is thus
  // due to the server and not to a missing state.
  Entered(
      {State(11, 5, 4, 5, 4), State(13, 5, 4, 5, 4), State(16, 5, 4, 5, 4), State(21, 5, 4, 5, 4)});
  // The later row of item 101 replaces the earlier; item 105 is another server's.
  ASSERT_NE(Mgr().GetMarketInfoForItemCfgId(101), nullptr);
  EXPECT_EQ(Mgr().GetMarketInfoForItemCfgId(101)->marketCfgId, 16);
  EXPECT_EQ(Mgr().GetMarketInfoForItemCfgId(105), nullptr);
  ASSERT_NE(Mgr().GetMarketInfoForGemCfgId(201), nullptr);
  EXPECT_EQ(Mgr().GetMarketInfoForGemCfgId(201)->marketCfgId, 13);
  // Item 102's row has no state yet.
  EXPECT_EQ(Mgr().GetMarketInfoForItemCfgId(102), nullptr);

  // The tree is built from the table alone: 14 is listed here and 12 below, although neither was
  // given a state.
  EXPECT_EQ(Ids(Mgr().GetMarketCfgIdListInCategory(2, 0)), (std::vector<int>{11, 13, 14, 16}));
  EXPECT_EQ(Ids(Mgr().GetMarketCfgIdListInCategory(2, 1)), (std::vector<int>{12}));
  // The index -1 stands for the rows that name no sub-category.
  EXPECT_EQ(Ids(Mgr().GetMarketCfgIdListInCategory(1, -1)), (std::vector<int>{15}));
  // Category 2 has no rows without a sub-category; category 3 has no rows at all.
  EXPECT_EQ(Mgr().GetMarketCfgIdListInCategory(2, -1), nullptr);
  // Index 5 is the one row 17 names; leaving that row out leaves no list behind either.
  EXPECT_EQ(Mgr().GetMarketCfgIdListInCategory(2, 5), nullptr);
  EXPECT_EQ(Mgr().GetMarketCfgIdListInCategory(3, 0), nullptr);
}

TEST_F(MarketMgrTest, TheMarketMapIsRefusedAloudForATeamAnotherMapOrALowLevel) {
  struct Case {
    const char* what;
    int teamState, map, level;
    bool allowed;
    Lines said;
  };
  // The order of the checks shows in the overlaps: the first case also fails by map and level but
  // speaks the team alone, and the second also fails by level but speaks the map. The level limit
  // is 20, with 19 refused.
  const Case cases[] = {
      {"in a team", hub::ITeam::TeamMember, kChapterMap, 1, false, {S("t4122")}},
      {"on a chapter map", hub::ITeam::NoTeam, kChapterMap, 1, false, {S("t4123")}},
      {"on a map without a row", hub::ITeam::NoTeam, 99, 30, false, {S("t4123")}},
      {"below the level", hub::ITeam::NoTeam, kNormalMap, 19, false, {S("t2729")}},
      {"at the level", hub::ITeam::NoTeam, kNormalMap, 20, true, {}},
  };
  // The market function plays no part here.
  guide->closed = {cfg::Function::Trade};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    team->state = c.teamState;
    role->map = c.map;
    role->level = c.level;
    EXPECT_EQ(hub::Trade().CanEnterMarketMap(), c.allowed);
    // The speech is read after one pump; the texts are not looked at straight after the call.
    Pump(1);
    EXPECT_EQ(Said(), c.said);
    // Ends this case's speech before the next one starts, so that every comparison sees a single
    // reason.
    FinishSpeech();
  }
}

TEST_F(MarketMgrTest, EachRequestIsCheckedInOrderAndAFailureIsLoggedAndNotSent) {
  struct Case {
    const char* what;
    // A plain function pointer: the lambdas below capture nothing and convert to it. They ask for
    // the manager at each call.
    bool (*request)();
    std::int32_t sends;
    bool open;
    int teamState, map, level;
    // This one string decides the whole case: with a line the request must return false, log it
    // and send nothing; without one it must return true and log nothing.
    std::string line;  // empty: sent
  };
  auto enterMap = [] { return Mgr().EnterMarketMap(); };
  auto leaveMap = [] { return Mgr().LeaveMarketMap(); };
  auto enter = [] { return Mgr().EnterMarket(); };
  auto leave = [] { return Mgr().LeaveMarket(); };
  const int none = hub::ITeam::NoTeam, member = hub::ITeam::TeamMember;
  // Where a case fails several checks, its line names the first of them: "map, closed" is also in
  // a team and on a chapter map. Leaving the map asks for neither team nor level, and leaving the
  // data just for the open function.
  const Case cases[] = {
      {"map, closed", enterMap, CEnterMarketMap::TYPE, false, member, kChapterMap, 1,
       "[MarketMgr.EnterMarketMap] Market function is not open yet"},
      {"map, in a team", enterMap, CEnterMarketMap::TYPE, true, member, kChapterMap, 1,
       "[MarketMgr.EnterMarketMap] can not enter when in team"},
      {"map, not from a normal map", enterMap, CEnterMarketMap::TYPE, true, none, kMarketMap, 1,
       "[MarketMgr.EnterMarketMap] can not enter when not from normal map"},
      {"map, sent whatever the level", enterMap, CEnterMarketMap::TYPE, true, none, kNormalMap, 1,
       ""},
      {"leave map, closed", leaveMap, CLeaveMarketMap::TYPE, false, none, kMarketMap, 30,
       "[MarketMgr.LeaveMarketMap] Market function is not open yet"},
      {"leave map, elsewhere", leaveMap, CLeaveMarketMap::TYPE, true, none, kNormalMap, 30,
       "[MarketMgr.LeaveMarketMap] must in Market map"},
      {"leave map, in a team on the market", leaveMap, CLeaveMarketMap::TYPE, true, member,
       kMarketMap, 1, ""},
      {"data, closed", enter, CEnterMarket::TYPE, false, none, kNormalMap, 1,
       "[MarketMgr.EnterMarket] Market function is not open yet"},
      {"data, low level", enter, CEnterMarket::TYPE, true, none, kNormalMap, 19,
       "[MarketMgr.EnterMarket] level is lower than market level limit"},
      {"data, in a team on any map", enter, CEnterMarket::TYPE, true, member, kChapterMap, 20, ""},
      {"leave data, closed", leave, CLeaveMarket::TYPE, false, none, kNormalMap, 30,
       "[MarketMgr.LeaveMarket] Market function is not open yet"},
      {"leave data, any level", leave, CLeaveMarket::TYPE, true, none, kNormalMap, 1, ""},
  };
  // Collects the types of the accepted requests in order. Compared once at the end, it also
  // catches a refused request that was sent all the same.
  std::vector<std::int32_t> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guide->closed.clear();
    // The list of closed functions is emptied for every case first, so a case that closes the
    // market does not affect the next.
    if (!c.open) guide->closed.insert(cfg::Function::Trade);
    team->state = c.teamState;
    role->map = c.map;
    role->level = c.level;
    EXPECT_EQ(c.request(), c.line.empty());
    EXPECT_EQ(Errors(), c.line.empty() ? Lines{} : Lines{c.line});
    if (c.line.empty()) expected.push_back(c.sends);
  }
  EXPECT_EQ(Sent(), expected);
}

TEST_F(MarketMgrTest, APurchaseChecksInOrderWithTheStoredPriceIn64Bits) {
  // The last argument raises the limit per trade to INT_MAX. Without that, 50000 units would be
  // refused for their number and the check of the money would not be reached.
  cfg::MarketCfg big = Commodity(30, 107, 0, cfg::Currency::Copper, 1, -1, 1, false, INT_MAX);
  // These rows take the place of the fixture's. Commodity 15, which other tests use, is not among
  // them and serves as the unknown id.
  cfg::MarketCfg::Load(tools::TableWriter::Write(
      std::vector<cfg::MarketCfg>{Commodity(11, 101, 0, cfg::Currency::Copper, 2, 0),
                                  Commodity(12, 102, 0, cfg::Currency::Silver, 2, 1),
                                  Commodity(13, -1, 201, cfg::Currency::Gold, 2, 0),
                                  Commodity(14, 103, 0, cfg::Currency::Glory, 2, 0), big}));
  // The first two prices are the current ones for buying and selling, and the last two are today's
  // opening ones. A purchase is reckoned with the first, such as 20 for commodity 11.
  Entered({State(11, 20, 15, 20, 15), State(12, 1000, 5, 1000, 5), State(13, 7, 5, 7, 5),
           State(14, 1000, 5, 1000, 5), State(30, 100000, 5, 100000, 5)});
  // Drops what went out before, so that the last check of this test sees nothing but leftovers of
  // the purchases.
  Sent();
  struct Case {
    const char* what;
    bool open;
    int level, id, amount, price;
    std::int64_t copper;
    int gold;
    std::string line;  // empty: sent
  };
  // Early cases break later rules as well: 11 units of commodity 11 would cost 220 with no copper
  // at hand, yet the limit is what gets logged. For gold the edge is 3 x 7 = 21, with 20 refused
  // and 21 sent.
  const Case cases[] = {
      {"closed", false, 1, 99, 99, 1, 0, 0,
       "[MarketMgr.MarketBuy] Market function is not open yet"},
      {"low level", true, 19, 99, 99, 1, 0, 0,
       "[MarketMgr.MarketBuy] level is lower than market level limit"},
      {"not in the table", true, 20, 15, 99, 1, 0, 0,
       "[MarketMgr.MarketBuy]do not have this market item, marketCfgId=15"},
      {"above the limit", true, 20, 11, 11, 1, 0, 0,
       "[MarketMgr.MarketBuy]Greater than the maximum number of transactions , marketCfgId=11"},
      {"no units", true, 20, 11, 0, 20, 1000, 0, "[MarketMgr.MarketBuy] illegal amount, amount=0"},
      // 5 x the stored 20 is 100, whatever the price the caller holds.
      {"copper short of the stored price", true, 20, 11, 5, 1, 99, 0,
       "[MarketMgr.MarketBuy]do not enough copper to buy this market item, marketCfgId=11"},
      {"copper enough", true, 20, 11, 5, 1, 100, 0, ""},
      {"gold short", true, 20, 13, 3, 7, 0, 20,
       "[MarketMgr.MarketBuy]do not enough gold to buy this market item, marketCfgId=13"},
      {"gold enough", true, 20, 13, 3, 7, 0, 21, ""},
      {"silver is not checked", true, 20, 12, 10, 1000, 0, 0, ""},
      {"glory is not checked", true, 20, 14, 10, 1000, 0, 0, ""},
      // 50000 x 100000 = 5e9: a 32-bit product would wrap to 705032704 and pass.
      {"a cost beyond 32 bits", true, 20, 30, 50000, 100000, 4000000000LL, 0,
       "[MarketMgr.MarketBuy]do not enough copper to buy this market item, marketCfgId=30"},
  };
  int sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guide->closed.clear();
    if (!c.open) guide->closed.insert(cfg::Function::Trade);
    role->level = c.level;
    role->copper = c.copper;
    role->gold = c.gold;
    EXPECT_EQ(Mgr().MarketBuy(c.id, c.amount, c.price), c.line.empty());
    EXPECT_EQ(Errors(), c.line.empty() ? Lines{} : Lines{c.line});
    // A refused purchase has no request to look at. If one was sent nevertheless, it stays in the
    // queue and fails the last check.
    if (!c.line.empty()) continue;
    ++sent;
    // The price goes out as the caller gave it.
    auto req = server.Expect<CMarketBuy>();
    ASSERT_TRUE(req);
    EXPECT_EQ(req->marketCfgId, c.id);
    EXPECT_EQ(req->amount, c.amount);
    EXPECT_EQ(req->price, c.price);
  }
  // Four cases have no line: copper enough, gold enough, silver and glory. Counting them makes
  // sure that the checks inside the loop did run.
  EXPECT_EQ(sent, 4);
  // Expect has taken each accepted request out, so anything still here would be a second or a
  // refused one.
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
}

TEST_F(MarketMgrTest, ASaleCountsTheBagOrTheGemsAndNeedsNeitherMoneyNorTheTable) {
  struct Case {
    const char* what;
    bool open;
    int level, id, amount;
    // What the bag holds in this case, as items and as gems. Row 11 sells item 101 and row 13
    // sells gem 201.
    std::int64_t items, gems;
    std::string line;
  };
  // The store that must not be counted is kept full: 3 items stand against 99 gems, and 1 gem
  // against 99 items. Counting the wrong one would let the sale through. Selling exactly what is
  // held is allowed.
  const Case cases[] = {
      {"closed", false, 1, 99, 99, 0, 0, "[MarketMgr.MarketSell] Market function is not open yet"},
      {"low level", true, 19, 99, 99, 0, 0,
       "[MarketMgr.MarketSell] level is lower than market level limit"},
      {"no row", true, 20, 99, 1, 0, 0,
       "[MarketMgr.MarketSell] market row is not exist, marketCfgId=99"},
      {"above the limit", true, 20, 11, 11, 99, 0,
       "[MarketMgr.MarketSell]Greater than the maximum number of transactions , marketCfgId=11"},
      {"too few items", true, 20, 11, 4, 3, 99,
       "[MarketMgr.MarketSell] do not have enough item to sell, marketCfgId = 11, itemCfgId = 101"},
      {"enough items", true, 20, 11, 3, 3, 0, ""},
      {"too few gems", true, 20, 13, 2, 99, 1,
       "[MarketMgr.MarketSell] do not have enough gem to sell, marketCfgId = 13, gemCfgId = 201"},
      {"enough gems", true, 20, 13, 1, 0, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guide->closed.clear();
    if (!c.open) guide->closed.insert(cfg::Function::Trade);
    role->level = c.level;
    bag->items = {{101, c.items}};
    bag->gems = {{201, c.gems}};
    EXPECT_EQ(hub::Trade().MarketSell(c.id, c.amount, 70), c.line.empty());
    EXPECT_EQ(Errors(), c.line.empty() ? Lines{} : Lines{c.line});
    if (!c.line.empty()) continue;
    auto req = server.Expect<CMarketSell>();
    ASSERT_TRUE(req);
    EXPECT_EQ(req->marketCfgId, c.id);
    EXPECT_EQ(req->amount, c.amount);
    // The price reaches the server as given. No market data is entered in this test, so there is
    // no stored price it could be compared with.
    EXPECT_EQ(req->price, 70);
  }
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
}

TEST_F(MarketMgrTest, EnteringReplacesTheDataKeepsTheLaterRepeatAndSortsTheRecordsNewestFirst) {
  // Four records follow, one more than this cap. They are sorted before they are cut, which drops
  // the time 50; cutting first would have kept the wrong three had the newest come last.
  cfg::Consts::SHOP_OR_MARKET_RECORD_MAX_NUM = 3;
  Entered({State(11, 5, 4, 5, 4), State(12, 5, 4, 5, 4)});
  // Forgets the events of the first snapshot; the pair checked below belongs to the second.
  Heard();
  Entered({State(11, 5, 4, 5, 4), State(11, 6, 3, 5, 4), State(13, 1, 1, 1, 1)}, {{2, 1, 900}},
          {Record(100, 11), Record(300, 11), Record(200, 11, false), Record(50, 11)});
  EXPECT_EQ(Errors(), (Lines{"[MarketMgr.OnSEnterMarket] repeated market info, the later kept, "
                             "marketCfgId=11"}));
  // The rankings are announced before the entering is, so whoever hears "entered" already finds
  // them rebuilt.
  EXPECT_EQ(Heard(), (Lines{"rank", "entered"}));
  ASSERT_NE(Mgr().GetMarketInfo(11), nullptr);
  EXPECT_EQ(Mgr().GetMarketInfo(11)->buyPrice, 6);
  // Commodity 12 was in the first snapshot and is not in the second: a snapshot replaces the data
  // and is not merged into it.
  EXPECT_EQ(Mgr().GetMarketInfo(12), nullptr);
  // The entry {2, 1, 900} is category, sub-category and opening time. A sub-category that was not
  // sent answers 0.
  EXPECT_EQ(Mgr().GetSubCategoryOpenTime(2, 1), 900);
  EXPECT_EQ(Mgr().GetSubCategoryOpenTime(2, 0), 0);
  EXPECT_EQ(Times(), (std::vector<int>{300, 200, 100}));
  // An empty snapshot leaves nothing behind.
  Entered({});
  EXPECT_EQ(Mgr().GetMarketInfo(11), nullptr);
  EXPECT_EQ(Mgr().GetSubCategoryOpenTime(2, 1), 0);
  EXPECT_TRUE(Mgr().GetMarketRecordRoleInfos().empty());
}

TEST_F(MarketMgrTest, OnlySuccessfulTradesAreRecordedFirstAndTheOldestDrops) {
  std::vector<MarketRecordRoleInfo> ten;
  // The list is filled with the times 10 down to 1, as many as it holds here, so each new record
  // must push out the oldest.
  for (int t = 10; t >= 1; --t) ten.push_back(Record(t, 11));
  Entered({State(11, 5, 4, 5, 4)}, {}, ten);
  Heard();
  Traded<SMarketBuy>(11, 2, SMarketBuy::Success, 20);
  Traded<SMarketBuy>(11, 2, SMarketBuy::NotEnoughMoney, 21);
  Traded<SMarketBuy>(11, 2, SMarketBuy::PriceChanged, 22);
  Traded<SMarketSell>(11, 1, SMarketSell::PriceChanged, 23);
  Traded<SMarketSell>(11, 1, SMarketSell::Success, 24);
  // Each of the five answers is announced, the failed ones too; the result filters the records and
  // not the events.
  EXPECT_EQ(Heard(), (Lines{"buy 0", "buy 1", "buy 2", "sell 11 1 1", "sell 11 1 0"}));
  // The two successes, at 20 and 24, go to the front, and the times 2 and 1 drop off the end.
  EXPECT_EQ(Times(), (std::vector<int>{24, 20, 10, 9, 8, 7, 6, 5, 4, 3}));
  // The newest record is the sale, and a false buyOrSell marks it as such.
  EXPECT_FALSE(Mgr().GetMarketRecordRoleInfos().front().buyOrSell);
}

TEST_F(MarketMgrTest, TheRankingsLeaveFixedPricesOutPutAnInfiniteRiseFirstAndHoldFive) {
  std::vector<cfg::MarketCfg> rows;
  // Commodity 9 alone has a fixed price. It rises from 1 to 1000, so it would be ranked if the
  // flag were not looked at.
  for (int id = 1; id <= 9; ++id)
    rows.push_back(Commodity(id, 100 + id, 0, cfg::Currency::Copper, 1, -1, 1, id == 9));
  cfg::MarketCfg::Load(tools::TableWriter::Write(rows));
  Entered({
      State(1, 90, 100, 100, 100),   // fall 0.10
      State(2, 170, 210, 200, 200),  // fall 0.15, rise 0.05: in both
      State(3, 100, 5, 100, 0),      // an infinite rise
      State(4, 100, 120, 100, 100),  // rise 0.20
      State(5, 100, 110, 100, 100),  // rise 0.10
      State(6, 100, 111, 100, 100),  // rise 0.11
      State(7, 100, 22, 100, 20),    // rise 0.10, as 5: the lower id first
      State(8, 100, 1, 100, 0),      // an infinite rise, as 3
      State(9, 1, 1000, 100, 1),     // fixed price: never ranked
      State(99, 1, 1000, 100, 1),    // no row: never ranked
  });
  // The buy ranking goes by the fall of the buying price against the opening one: 200 to 170 is
  // 0.15 and comes before 100 to 90 with 0.10. Commodities 3 to 8 have not moved in that price and
  // are left out.
  EXPECT_EQ(Mgr().BuyRankList(), (std::vector<int>{2, 1}));
  // Eight risers, five kept.
  EXPECT_EQ(Mgr().SellRankList(), (std::vector<int>{3, 8, 4, 6, 5}));
  Heard();
  // Commodity 1 now falls from 100 to 50, which is 0.50 and overtakes the 0.15 of commodity 2. The
  // push rebuilds the rankings and announces them before the change itself.
  Changed(State(1, 50, 100, 100, 100));
  EXPECT_EQ(Heard(), (Lines{"rank", "changed 1"}));
  EXPECT_EQ(Mgr().BuyRankList(), (std::vector<int>{1, 2}));

  // A new day: today's opening prices are the current ones and both rankings empty.
  Deliver(SMarketDayChanged{});
  EXPECT_EQ(Heard(), (Lines{"rank"}));
  EXPECT_TRUE(Mgr().BuyRankList().empty());
  EXPECT_TRUE(Mgr().SellRankList().empty());
  // The opening prices are taken from the current ones, 170 and 210 in place of 200 and 200. That
  // makes every move zero, which is why both rankings come out empty.
  EXPECT_EQ(Mgr().GetMarketInfo(2)->todayInitBuyPrice, 170);
  EXPECT_EQ(Mgr().GetMarketInfo(2)->todayInitSellPrice, 210);

  // Leaving the data forgets the commodities, not the last rankings.
  Changed(State(4, 100, 150, 100, 100));
  // The push just before brought its own opening price of 100, so a rise to 150 ranks commodity 4,
  // alone after the new day. The ranking is kept as ids apart from the commodities and survives
  // their removal.
  Deliver(SLeaveMarket{});
  EXPECT_EQ(Mgr().GetMarketInfo(4), nullptr);
  EXPECT_EQ(Mgr().SellRankList(), (std::vector<int>{4}));
}

TEST_F(MarketMgrTest, PushesUpdateStoredCommoditiesAndLogTheUnknown) {
  Changed(State(11, 5, 4, 5, 4));  // a push before entering still adds
  Heard();
  // Closing and opening change just the flag of a stored commodity, and they are announced by
  // different events.
  SMarketClosed closed;
  closed.marketCfgId = 11;
  Deliver(closed);
  EXPECT_FALSE(Mgr().GetMarketInfo(11)->opened);
  SMarketOpened opened;
  opened.marketCfgId = 11;
  Deliver(opened);
  EXPECT_TRUE(Mgr().GetMarketInfo(11)->opened);
  // Commodity 12 has a row but no stored state. These pushes do not add it, unlike a change of
  // price: they log a line and raise no event.
  opened.marketCfgId = 12;
  Deliver(opened);
  closed.marketCfgId = 12;
  Deliver(closed);
  EXPECT_EQ(Heard(), (Lines{"closed 11", "opened 11"}));
  EXPECT_EQ(Errors(),
            (Lines{"[MarketMgr.OnSMarketOpened]do not have market info, marketCfgId = 12",
                   "[MarketMgr.OnSMarketClosed]do not have market info, marketCfgId = 12"}));
  SEnterMarketMap map;
  map.result = SEnterMarketMap::InTeam;
  Deliver(map);
  // Leaving the map is delivered too but raises none of the events listened to, so the list below
  // ends with the entering.
  Deliver(SLeaveMarketMap{});
  EXPECT_EQ(Heard(), (Lines{"map 1"}));
}

TEST_F(MarketMgrTest, TheGuidesCommodityLeavesTheTableOnlyWhenSoldInTheGuide) {
  // Commodity 15 is the guide's.
  Entered({State(15, 5, 4, 5, 4), State(11, 5, 4, 5, 4)});
  // A successful sale of the guide's commodity outside the guide leaves it stored.
  Traded<SMarketSell>(15, 1, SMarketSell::Success, 1);
  EXPECT_NE(Mgr().GetMarketInfo(15), nullptr);
  guide->guiding = true;
  // In the guide, the sale of another commodity changes nothing either; both conditions are needed
  // together.
  Traded<SMarketSell>(11, 1, SMarketSell::Success, 2);
  EXPECT_NE(Mgr().GetMarketInfo(11), nullptr);
  // The answer reports a changed price and not a success, and the commodity still goes: with the
  // guide running, an answer for it is enough.
  Traded<SMarketSell>(15, 1, SMarketSell::PriceChanged, 3);
  EXPECT_EQ(Mgr().GetMarketInfo(15), nullptr);
  EXPECT_EQ(hub::Trade().GetMarketInfoForItemCfgId(104), std::nullopt);
}

TEST_F(MarketMgrTest, TodaysChangeSaysFallRiseOrSteadyWithAWholePercent) {
  struct Case {
    // The percentage is optional, as a steady price and one without an opening price have none.
    int price, base;
    Change::Direction direction;
    std::optional<std::int64_t> percent;
  };
  // The percentage is cut and not rounded: from 3 to 2 is a fall of 33.3 percent, given as 33. It
  // carries no sign, as the direction says which way the price went.
  const Case cases[] = {
      {87, 100, Change::Fall, 13},
      {115, 100, Change::Rise, 15},
      {2, 3, Change::Fall, 33},
      // Figured in single precision: 53 / 100 is 0.52999997f, so a fall to 47 is 52 percent.
      {47, 100, Change::Fall, 52},
      {100, 100, Change::Steady, std::nullopt},
      // No opening price: a move without a percentage.
      {5, 0, Change::Rise, std::nullopt},
      // The move in single precision: INT_MAX - 1 is 2^31 there.
      {INT_MAX, 1, Change::Rise, (std::int64_t{1} << 31) * 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + " -> " + std::to_string(c.price));
    // The prices of the other side are 0 in both calls, so a function that read the wrong pair
    // would report a steady price.
    const Change buy = MarketMgr::BuyChange(State(1, c.price, 0, c.base, 0));
    const Change sell = MarketMgr::SellChange(State(1, 0, c.price, 0, c.base));
    for (const Change& change : {buy, sell}) {
      EXPECT_EQ(change.direction, c.direction);
      EXPECT_EQ(change.percent, c.percent);
    }
  }
}

TEST_F(MarketMgrTest, CategoriesOpenByTheirSubCategoriesFunctions) {
  // Sub-category 0 of category 2 stays open with these three functions closed, while sub-category
  // 1 does not. One open sub-category is enough to open the category, and category 3 has none.
  guide->closed = {50, 51, 52};
  EXPECT_TRUE(Mgr().IsCategoryFunctionOpen(1));  // no sub-categories
  EXPECT_TRUE(Mgr().IsSubCategoryFunctionOpen(2, 0));
  EXPECT_FALSE(Mgr().IsSubCategoryFunctionOpen(2, 1));
  EXPECT_TRUE(Mgr().IsCategoryFunctionOpen(2));
  EXPECT_FALSE(Mgr().IsCategoryFunctionOpen(3));
  // With 50 and 52 open again, sub-category 1 of category 2 opens, and so does category 3.
  guide->closed = {51};
  EXPECT_TRUE(hub::Trade().IsSubCategoryFunctionOpen(2, 1));
  EXPECT_TRUE(Mgr().IsCategoryFunctionOpen(3));
  // The rows without a sub-category are gated by none; outside the tables: closed.
  EXPECT_TRUE(hub::Trade().IsSubCategoryFunctionOpen(1, -1));
  EXPECT_TRUE(Mgr().IsSubCategoryFunctionOpen(3, -1));
  // Category 2 has the sub-categories 0 and 1, so index 2 lies just past the end and counts as
  // closed.
  EXPECT_FALSE(Mgr().IsSubCategoryFunctionOpen(2, 2));
  EXPECT_FALSE(Mgr().IsSubCategoryFunctionOpen(9, 0));
  EXPECT_FALSE(Mgr().IsSubCategoryFunctionOpen(9, -1));
  EXPECT_FALSE(Mgr().IsCategoryFunctionOpen(9));
}

TEST_F(MarketMgrTest, AClosedSessionForgetsTheMarketAndTheNextGameServersRowsAreUsed) {
  // The buying price falls from 100 to 90 to put something into the ranking, and a record and an
  // opening time come along. Without them the checks after the clear would hold even if nothing
  // had been cleared.
  Entered({State(11, 90, 5, 100, 5), State(16, 5, 4, 5, 4), State(21, 5, 4, 5, 4)}, {{2, 0, 9}},
          {Record(1, 11)});
  trade::ClearMarketState();
  EXPECT_EQ(Mgr().GetMarketInfo(11), nullptr);
  EXPECT_TRUE(Mgr().BuyRankList().empty());
  EXPECT_EQ(Mgr().GetSubCategoryOpenTime(2, 0), 0);
  EXPECT_TRUE(Mgr().GetMarketRecordRoleInfos().empty());

  // The next login is on the game server 2 (whatever entry of the list led there): item 105 is
  // its commodity, item 101 none.
  OnlineMgr::Ins().SetServerId(2);
  // The same commodities answer the other way round now: 16 has a state but its row is not this
  // server's, so item 101 is not found, while 21 is.
  Entered({State(16, 5, 4, 5, 4), State(21, 5, 4, 5, 4)});
  EXPECT_EQ(Mgr().GetMarketInfoForItemCfgId(101), nullptr);
  ASSERT_NE(Mgr().GetMarketInfoForItemCfgId(105), nullptr);
  // The category tree follows the server as well: this place held commodity 15 on the first
  // server.
  EXPECT_EQ(Ids(Mgr().GetMarketCfgIdListInCategory(1, -1)), (std::vector<int>{21}));
}

TEST_F(MarketMgrTest, TheHubAnswersWithTheStoredStateAndSendsThroughTheManager) {
  // 20 is the lowest level at which EnterMarket sends its request.
  role->level = 20;
  hub::Trade().EnterMarket();
  EXPECT_EQ(Sent(), (std::vector<std::int32_t>{CEnterMarket::TYPE}));
  MarketInfo info = State(13, 9, 8, 9, 8);
  // Closed and with an opening time, so that the answer below shows these two fields being carried
  // over from the stored state.
  info.opened = false;
  info.openTime = 1700000000;
  Entered({info});
  const auto answer = hub::Trade().GetMarketInfoForGemCfgId(201);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->marketCfgId, 13);
  EXPECT_EQ(answer->sellPrice, 8);
  EXPECT_FALSE(answer->opened);
  EXPECT_EQ(answer->openTime, 1700000000);
  EXPECT_TRUE(hub::Trade().GetMarketInfo(13));
  // Commodity 11 has a row in the table but was not in the snapshot. The hub answers with nothing,
  // not with a default state.
  EXPECT_FALSE(hub::Trade().GetMarketInfo(11));
  hub::Trade().LeaveMarket();
  EXPECT_EQ(Sent(), (std::vector<std::int32_t>{CLeaveMarket::TYPE}));
}

}  // namespace

}  // namespace market_mgr_test
}  // namespace markettest
