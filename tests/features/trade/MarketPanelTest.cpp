// The market panel against the scripted server, on the fake clock (local zone UTC+8), the fake
// speech engine and the gesture injector: the wait for the market map (no stale level takes a
// gesture), a table of level transitions, the show parameter's starts (an Item start's page and
// bar), the trend words and rates, the amount's limits, the money checks (texts 2712 and 2762),
// a purchase and a sale with their answers and where they return, a good leaving the market
// while its amount is chosen, refusals here and by the manager, a refused result speech, an
// answer that never comes, and the way out of the market map.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/ItemTables.h"
#include "engine/Device.h"
#include "features/trade/MarketPanel.h"
#include "features/trade/MarketTestEnv.h"
#include "hub/MapEvent.h"
#include "hub/ShopParams.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace market_panel_test {

namespace {

using namespace markettest;
using D = engine::SwipeDirection;
using P = trade::MarketPanel;
using L = trade::MarketPanel::Menu;
using market::msg::MarketInfo;

// The panel's commodities: category 1 (no sub-categories) holds 15; category 2's first
// sub-category 11 (item 101, copper, limit 3), 13 (gem 201, gold) and 30 .. 40 (items 301 ..
// 311, copper), its second 12 (item 102, silver).
constexpr int kHerb = 11, kSilverGood = 12, kGem = 13, kLone = 15;

// Tests drive the panel by gesture strings and then compare the lines spoken and the message types
// sent. Expected lines are built from text ids such as t2710 and from the item names set up here,
// so they don't depend on real wording.
class MarketPanelTest : public MarketTest {
 protected:
  // The base environment comes up first, then the time zone and clock, the tables, and at last the
  // manager and views that rely on them.
  void SetUp() override {
    MarketTest::SetUp();
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    // TearDown needs it to restore the zone for whatever runs next in the process.
    if (const char* tz = std::getenv("TZ")) savedTz = tz;
    ::setenv("TZ", "CST-8", 1);
    ::tzset();
    // 2026-12-30 09:00 local.
    engine::Device::SetUtcNow(std::chrono::system_clock::from_time_t(kNow));
    using C = cfg::Currency;
    // Only kHerb is given a trade limit, 3, which the amount tests run into. kGem refers to a gem
    // instead of an item, hence its item id of -1.
    std::vector<cfg::MarketCfg> rows = {Commodity(kHerb, 101, 0, C::Copper, 2, 0, 1, false, 3),
                                        Commodity(kGem, -1, 201, C::Gold, 2, 0),
                                        Commodity(kSilverGood, 102, 0, C::Silver, 2, 1),
                                        Commodity(kLone, 104, 0, C::Copper, 1, -1)};
    // Fills the first sub-category beyond one page: commodity 30 + i trades item 301 + i, so 30 is
    // item 301 and 40 is item 311.
    for (int i = 0; i <= 10; ++i) rows.push_back(Commodity(30 + i, 301 + i, 0, C::Copper, 2, 0));
    cfg::MarketCfg::Load(tools::TableWriter::Write(rows));
    std::vector<cfg::ItemCfg> items;
    // Every item id used by the commodity rows needs a row here. The name "i101" and the unit "u"
    // are what the expected lines later contain.
    for (int id : {101, 102, 104, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311}) {
      cfg::ItemCfg item;
      item.id = id;
      item.name = "i" + std::to_string(id);
      item.unit = "u";
      item.type = cfg::ItemType::Treasure;
      items.push_back(item);
    }
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    cfg::GemCfg gem;
    gem.id = 201;
    gem.name = "g201";
    cfg::GemCfg::Load(tools::TableWriter::Write(std::vector<cfg::GemCfg>{gem}));
    // The manager is reached through a shared accessor, so what an earlier test left in it is
    // dropped before it is initialised again.
    Mgr().Reset();
    trade::MarketMgrInit();
    ui::ViewRegistry views;
    trade::RegisterMarketViews(views);
    BuildLayout("MarketPanel");
    // Under this limit a swipe lasting 0.6 seconds is ignored and one of 0.05 seconds counts.
    // TearDown sets it back to 0.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // Each text with its count of arguments (none unless named).
    std::map<int, int> args;
    // The whole id range starts at zero arguments, and the loops below overwrite the exceptions.
    // This loop has to stay first, or it would wipe their counts.
    for (int id = P::TTS_MARKET_HOT; id <= P::TTS_FUNCTION_ON_OPEN; ++id) args[id] = 0;
    for (int id : {P::TTS_MARKET_OPEN_TIME, P::TTS_BAIFENBI, P::TTS_COPPER, P::TTS_SILVER,
                   P::TTS_GOLD, P::TTS_GLORY, P::TTS_NOW_BUY, P::TTS_BUY, P::TTS_NOW_SELL,
                   P::TTS_SELL, P::TTS_FENYE_OPEN_TIME, P::TTS_NOT_MONEY, P::TTS_NOT_SELL_TIME,
                   P::TTS_MARKET_SELL_JIEMIAN, ProjectUtils::TTS_PAGE})
      args[id] = 1;
    for (int id : {P::TTS_MARKET_BUY_JIEMIAN, ProjectUtils::TTS_PAGE_TIPS}) args[id] = 2;
    for (int id : {P::TTS_MARKET_BUY_HINT, P::TTS_MARKET_SELL_HINT, P::TTS_NOT_SELL}) args[id] = 3;
    args[P::TTS_MARKET_BUY_DEFEATED] = 4;
    args[P::TTS_RECORD_BUY] = args[P::TTS_RECORD_SELL] = 5;
    for (int id : {P::TTS_IN_TEAM, P::TTS_IN_NOT_NORMAL, P::TTS_CANNOT_DO_NOW, 56, 57,
                   ProjectUtils::TTS_ALREADY_LAST_PAGE, ProjectUtils::TTS_ALREADY_FIRST_PAGE})
      args[id] = 0;
    std::vector<std::pair<int, int>> texts(args.begin(), args.end());
    Texts(texts);
    // At the usual price of 100 this covers every copper purchase in the tests, whose amounts go
    // up to 3. Tests about a short purse lower it themselves.
    role->copper = 10000;
    role->gold = 100;
  }

  // The reverse of SetUp: the panel is hidden and given a frame to finish while the tables and the
  // environment still exist, and the base class goes last. A TZ that was not set before is
  // removed, not left empty, and tzset makes the C library read the change.
  void TearDown() override {
    if (Panel() != nullptr && Panel()->IsShow()) Panel()->Hide();
    Pump(1);
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::ItemCfg::Reset();
    cfg::GemCfg::Reset();
    engine::Device::SetUtcNow(std::nullopt);
    if (savedTz)
      ::setenv("TZ", savedTz->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
    MarketTest::TearDown();
  }

  // Can be null when no panel exists, which is why TearDown checks it before use.
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }

  // Every commodity open, its prices steady unless given.
  void EnterAll(std::vector<MarketInfo> special = {}) {
    // Builds a state for each of the fifteen commodities: buy 100 and sell 80, the same as at
    // opening, so nothing rises or falls. An entry of special replaces the state with the same id;
    // one whose id is not in the list has no effect, and of two with the same id the later wins.
    std::vector<MarketInfo> infos;
    for (int id : {kHerb, kGem, kSilverGood, kLone, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}) {
      MarketInfo info = State(id, 100, 80, 100, 80);
      for (const MarketInfo& s : special)
        if (s.marketCfgId == id) info = s;
      infos.push_back(info);
    }
    Entered(infos);
  }

  void Show(const std::any& param = {}) {
    ViewManager::GetInstance().ShowView("MarketPanel", -1, param);
    Pump();
  }
  // The server moved the role to the market map and it has loaded.
  void Arrive() {
    // The role's map changes before the event is raised, so a handler that looks at the role
    // already finds it on the market map.
    role->map = kMarketMap;
    MapEvent::OnEnterMapFinished.Raise(kMarketMap);
    Pump(1);
  }
  // Shown, on the market map, with the market's data; the lines and requests so far dropped.
  void Open(const std::any& param = {}, std::vector<MarketInfo> special = {}) {
    // The market's data arrives before the map does, so the first level opens with its goods
    // known. A test that needs opening times or records makes these calls itself, because EnterAll
    // passes states only.
    Show(param);
    EnterAll(std::move(special));
    Arrive();
    // Reading the two logs also empties them, so the results are ignored on purpose. Later checks
    // then see only what the test itself caused.
    Said();
    Sent();
  }
  // One gesture by letter: l r u d (down) swipes, D a double tap.
  void Do(const std::string& gestures) {
    // Example: in "rDrDDD" the first r moves from contrast to buy and D enters it, r moves to
    // category 2, and three D open its sub-categories, the goods of the first one and the buy
    // details of 11. Unknown letters are skipped silently, so a typing slip shows up only as a
    // wrong level.
    for (char g : gestures) {
      switch (g) {
        case 'l':
          Swipe(D::Left);
          break;
        case 'r':
          Swipe(D::Right);
          break;
        case 'u':
          Swipe(D::Up);
          break;
        case 'd':
          Swipe(D::Down);
          break;
        case 'D':
          DoubleTap();
          break;
        default:
          break;
      }
    }
  }
  // Takes the whole log and keeps its final line, so a Said() straight afterwards finds nothing.
  // Silence gives an empty string.
  std::string Last() {
    auto said = Said();
    return said.empty() ? std::string() : said.back();
  }
  // The record is priced at 100 each, matching the default buy price: an amount of 2 gives 200. It
  // is filled in for refusals too, as the message always carries one.
  void BuyAnswer(int id, int amount, int result) {
    market::msg::SMarketBuy m;
    m.marketCfgId = id;
    m.amount = amount;
    m.result = result;
    m.MarketRecordRoleInfo = {kNow, amount, id, 100 * amount, true};
    Deliver(m);
  }
  // As for purchases, but at the default sell price of 80 and with the record's flag false.
  void SellAnswer(int id, int amount, int result) {
    market::msg::SMarketSell m;
    m.marketCfgId = id;
    m.amount = amount;
    m.result = result;
    m.MarketRecordRoleInfo = {kNow, amount, id, 80 * amount, false};
    Deliver(m);
  }

  // Local time is eight hours ahead, so this is 09:00 on the same day and the times used by the
  // tests stay within today.
  static constexpr std::time_t kNow = 1798592400;  // 2026-12-30 01:00 UTC
  // Empty means that TZ was not set at all, which differs from being set to an empty string.
  std::optional<std::string> savedTz;
};

using MCfg = market::msg::CMarketBuy;

// --- The wait for the market map -------------------------------------------------------------

TEST_F(MarketPanelTest, WaitsForTheMarketMapBeforeAnyLevelTakesAGesture) {
  // Showing the panel sends two requests, first for the market and then for its map.
  Show();
  EXPECT_EQ(Sent(), (std::vector<std::int32_t>{market::msg::CEnterMarket::TYPE,
                                               market::msg::CEnterMarketMap::TYPE}));
  EnterAll();
  // The market's data alone does not end the wait; only the loaded map does.
  ASSERT_TRUE(Panel()->AwaitsMap());
  // The swipe down is left out because it closes a waiting panel. None of the other gestures may
  // speak, send or be kept for later.
  Do("DrlDu");
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(Sent().empty());
  Arrive();
  EXPECT_EQ(Panel()->Level(), L::Menu);
  EXPECT_EQ(Said(), (Lines{S("t2710t2730")}));
  EXPECT_EQ(role->controller.front(), false);
}

TEST_F(MarketPanelTest, AShowAfterTheDetailsStartsWaitingAgainAndNeverConfirmsAStaleTrade) {
  Open();
  // Leaves a purchase of 11 one double tap away from being sent, which is the state that must not
  // survive the hiding.
  Do("rDrDDD");
  ASSERT_EQ(Panel()->Level(), L::BuyInfo);
  Panel()->Hide();
  Pump(1);
  // Puts the role back outside, so the second showing has an arrival to wait for.
  role->map = kNormalMap;
  Show();
  Sent();
  Do("D");
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Panel()->AwaitsMap());
  // The only gesture before the map: a swipe down closes the panel.
  Do("d");
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(MarketPanelTest, ARefusedEntryIsSpokenAndThePanelCloses) {
  struct Case {
    const char* name;
    int level, teamState, functionClosed;
    std::string said;
  };
  // Each row breaks a single condition and leaves the other two in order, so the spoken text shows
  // which check refused. The loop sets all three values every time, so nothing carries over from
  // the row before.
  const std::vector<Case> cases = {
      {"function closed", 30, hub::ITeam::NoTeam, 29, "t2774"},
      {"level too low", 10, hub::ITeam::NoTeam, 0, "t2729"},
      {"in a team", 30, 1, 0, "t4432"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role->level = c.level;
    team->state = c.teamState;
    guide->closed = {c.functionClosed};
    Show();
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    // The panel stays up while the reason is being spoken and closes after it.
    FinishSpeech();
    EXPECT_FALSE(Panel()->IsShow());
    Sent();
  }
}

TEST_F(MarketPanelTest, TheServersInTeamAnswerIsSpokenAndClosesThePanel) {
  Show();
  // This time the refusal comes in the server's answer to the map request, yet it ends with the
  // same text as the check made before entering.
  market::msg::SEnterMarketMap m;
  m.result = market::msg::SEnterMarketMap::InTeam;
  Deliver(m);
  EXPECT_EQ(Said(), (Lines{S("t4432")}));
  FinishSpeech();
  EXPECT_FALSE(Panel()->IsShow());
}

// --- Levels ----------------------------------------------------------------------------------

TEST_F(MarketPanelTest, AnEmptyChoiceIsSpokenAndTheLevelStays) {
  struct Case {
    const char* name;
    const char* gestures;
    std::string said;
    L level;
  };
  // Every price steady: no rank list holds a good. The second sub-category of category 2 holds
  // only 12, which the market did not send.
  const std::vector<Case> cases = {
      {"nothing to sell", "rrD", "t2735", L::Menu},
      {"no records", "rrrD", "t2770", L::Menu},
      {"no risers today", "DD", "t2743", L::Contrast},
      {"no fallers today", "DrD", "t2743", L::Contrast},
      {"a sub-category without goods", "rDrDrD", "t2728", L::HaveSubCategory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role->map = kNormalMap;
    Show();
    std::vector<MarketInfo> infos;
    // Leaves out kSilverGood on purpose; with it the last case would open a list instead of
    // speaking t2728.
    for (int id : {kHerb, kGem, kLone, 30, 31}) infos.push_back(State(id, 100, 80, 100, 80));
    Entered(infos);
    Arrive();
    Do(c.gestures);
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_EQ(Last(), S(c.said));
    // Hiding and pumping a frame lets the next case start from a fresh showing.
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(MarketPanelTest, SlowAndDiagonalSwipesChangeNothing) {
  struct Case {
    const char* name;
    D direction;
    float seconds;
  };
  const std::vector<Case> cases = {
      {"slow up", D::Up, 0.6f},
      {"slow left", D::Left, 0.6f},
      {"up-left", D::UpLeft, 0.05f},
      {"down-right", D::DownRight, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role->map = kNormalMap;
    Open();
    Do("rDrDDDr");  // the buy details of 11, amount 2
    ASSERT_EQ(Panel()->Level(), L::BuyInfo);
    ASSERT_EQ(Panel()->DealNum(), 2);
    Said();
    // The slow swipes break the time limit while the diagonal ones are quick enough and fail by
    // direction. An amount of 2 out of 3 makes any accepted gesture visible: left would give 1,
    // right would give 3, and up would leave the level.
    Swipe(c.direction, c.seconds);
    EXPECT_EQ(Panel()->Level(), L::BuyInfo);
    EXPECT_EQ(Panel()->DealNum(), 2);
    EXPECT_TRUE(Said().empty());
    EXPECT_TRUE(Sent().empty());
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(MarketPanelTest, GesturesWalkTheMenuTree) {
  // Five of item 101 make 11 sellable; with an empty bag the paths through the sell list would
  // stop at the operation menu.
  bag->items[101] = 5;
  struct Case {
    const char* gestures;
    L level;
  };
  // From the operation menu: contrast 0, buy 1, sell 2, records 3.
  const std::vector<Case> cases = {
      {"D", L::Contrast},
      {"Du", L::Menu},
      {"rD", L::Buy},
      {"rDD", L::NoSubCategory},
      {"rDDu", L::Buy},
      {"rDrD", L::HaveSubCategory},
      {"rDrDu", L::Buy},
      {"rDrDD", L::HaveSubCategoryMenuList},
      {"rDrDDu", L::HaveSubCategory},
      {"rDrDDD", L::BuyInfo},
      {"rDrDDDu", L::HaveSubCategoryMenuList},
      {"rrD", L::Sell},
      {"rrDu", L::Menu},
      {"rrDD", L::SellInfo},
      {"rrDDu", L::Sell},
      {"rrrD", L::Menu},  // no records: stays, said
      {"u", L::UpLeaveing},
      {"rDrDDDd", L::DownLeaveing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gestures);
    role->map = kNormalMap;
    Open();
    Do(c.gestures);
    EXPECT_EQ(Panel()->Level(), c.level);
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(MarketPanelTest, RankListsLeadToTheirDetailsAndBack) {
  struct Case {
    const char* gestures;
    L level;
  };
  const std::vector<Case> cases = {
      {"DD", L::Rise},      {"DDD", L::CaoZuoMenu},   {"DDDu", L::Rise},
      {"DDDD", L::BuyInfo}, {"DDDDu", L::CaoZuoMenu}, {"DDDrD", L::SellInfo},
      {"DDu", L::Contrast}, {"DrD", L::Contrast},  // no falls today: stays, said
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gestures);
    role->map = kNormalMap;
    // The sell price went from 80 to 96, a rise of 20 %, while the buy price stayed at 100. So 11
    // stands in the rise list and the fall list is empty.
    Open({}, {State(kHerb, 100, 96, 100, 80)});
    Do(c.gestures);
    EXPECT_EQ(Panel()->Level(), c.level);
    Panel()->Hide();
    Pump(1);
  }
  // Open empties the log in every round, so this sees the lines of the last case only, the one
  // whose fall list is empty.
  EXPECT_EQ(Said().back(), S("t2743"));
}

TEST_F(MarketPanelTest, AnItemStartLandsOnThePageAndBarOfItsPosition) {
  struct Case {
    int start;
    int page, bar;
  };
  // Sub-category 0 of category 2 lists 11, 13, 30 .. 40: 38 stands at 10, 13 at 1.
  for (const Case& c : {Case{38, 1, 0}, Case{kGem, 0, 1}, Case{40, 1, 2}}) {
    // A page holds ten bars, so position 10 is page 1, bar 0, and 40 at position 12 is page 1, bar
    // 2. Pages and bars both count from 0.
    SCOPED_TRACE(c.start);
    role->map = kNormalMap;
    ShowMarketParam p;
    p.menuType = ShowMarketParam::Item;
    p.StartMarketId = c.start;
    p.marketCfgId = 1;
    Open(p);
    EXPECT_EQ(Panel()->Level(), L::HaveSubCategoryMenuList);
    EXPECT_EQ(Panel()->Page(), c.page);
    EXPECT_EQ(Panel()->GoodsIndex(), c.bar);
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(MarketPanelTest, PagingAndSellStartsAndTheirFallbacks) {
  ShowMarketParam paging;
  paging.menuType = ShowMarketParam::Paging;
  // No commodity here has id 1. With this start the value leads to the sub-categories, which only
  // category 2 has.
  paging.marketCfgId = 1;
  Open(paging);
  EXPECT_EQ(Panel()->Level(), L::HaveSubCategory);
  Panel()->Hide();
  Pump(1);
  // Nothing in the bag to sell: the operation menu.
  role->map = kNormalMap;
  ShowMarketParam sell;
  sell.menuType = ShowMarketParam::Sell;
  Open(sell);
  EXPECT_EQ(Panel()->Level(), L::Menu);
}

TEST_F(MarketPanelTest, PagesTurnAndStopAtTheEnds) {
  Open();
  Do("rDrDDr");  // the selection clears the level's hint
  // The thirteen goods of the first sub-category make one page of ten and one of three.
  ASSERT_EQ(Panel()->PageNum(), 2);
  Said();
  // The last argument, 2, makes the swipe turn the page; the swipes sent by Do leave it out and
  // move the selection.
  Swipe(D::Right, 0.05f, 2);  // the previous page from the first
  EXPECT_EQ(Last(), S("t60"));
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  // Compares the beginning of the line only, since more follows. The spoken page counts from 1, so
  // index 1 is told as 2.
  EXPECT_EQ(Said().front().rfind(S("t79 " + N(2)), 0), 0u);
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Last(), S("t61"));
  EXPECT_EQ(Panel()->Page(), 1);
}

// --- Texts -----------------------------------------------------------------------------------

TEST_F(MarketPanelTest, TrendWordsAndRatesFollowThePrices) {
  struct Case {
    const char* name;
    MarketInfo info;
    std::string change;
  };
  const std::string today = "t2756";
  // The rate is the move of the buy price against its opening price: 100 to 87 gives 13, and 3 to
  // 2 gives 33 with the fraction dropped. With an opening price of 0 there is nothing to divide
  // by, so the direction is told without a rate, and an unmoved price has no rate either. The
  // commas and full stops are part of the expected text.
  const std::vector<Case> cases = {
      {"fall", State(kLone, 87, 80, 100, 80, MarketInfo::Decline),
       "t2759," + today + "t2704。t2734 " + N(13) + "。"},
      {"rise", State(kLone, 115, 80, 100, 80, MarketInfo::Hot),
       "t2758," + today + "t2702。t2734 " + N(15) + "。"},
      {"fall of a third", State(kLone, 2, 1, 3, 1, MarketInfo::Slump),
       "t2760。" + today + "t2704。t2734 " + N(33) + "。"},
      // A steady label with a moved price says the move, as the box shows it.
      {"steady label", State(kLone, 90, 80, 100, 80, MarketInfo::Steady),
       "t2759。" + today + "t2704。t2734 " + N(10) + "。"},
      {"no opening price", State(kLone, 50, 40, 0, 0, MarketInfo::Increase),
       "t2759。" + today + "t2702。"},
      {"unchanged", State(kLone, 100, 80, 100, 80, MarketInfo::Increase),
       "t2759。" + today + ",t2703。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role->map = kNormalMap;
    Open({}, {c.info});
    // Category 1 holds only kLone, so entering it speaks that good's line at once.
    Do("rDD");
    ASSERT_EQ(Panel()->Level(), L::NoSubCategory);
    const std::string price =
        "t2723t2737 " + N(c.info.buyPrice) + "t2724t2737 " + N(c.info.sellPrice);
    EXPECT_EQ(Last(), S("t2711i104," + price + c.change + "t2725"));
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(MarketPanelTest, TheRiseListSpeaksSellRisesAndTheFallListBuyFalls) {
  // 11: sell rose 80 -> 100 (25 %) while buy fell 100 -> 90 (10 %).
  Open({}, {State(kHerb, 90, 100, 100, 80)});
  // The same good stands in both lists, each with its own rate: (100 - 80) / 80 is 25 % for the
  // sell price and (100 - 90) / 100 is 10 % for the buy price.
  Do("DD");
  ASSERT_EQ(Panel()->Level(), L::Rise);
  // The order is current buy, current sell, opening buy, opening sell, and it is the same in both
  // lists.
  const std::string prices = "t2744 t2737 " + N(90) + "。t2745 t2737 " + N(100) + "。t2746 t2737 " +
                             N(100) + "。t2747 t2737 " + N(80) + "。";
  EXPECT_EQ(Last(), S("t2750i101," + prices + "t2748t2734 " + N(25) + "。t2725"));
  EXPECT_NE(Panel()->BoxText().find("t2748t2734 25"), std::string::npos);
  Do("urD");
  ASSERT_EQ(Panel()->Level(), L::Depreciate);
  EXPECT_EQ(Last(), S("t2751i101," + prices + "t2749t2734 " + N(10) + "。t2725"));
}

TEST_F(MarketPanelTest, AClosedGoodTellsItsOpeningTimeInTheLocalZone) {
  MarketInfo closed = State(kLone, 100, 80, 100, 80);
  closed.opened = false;
  // 02:00 UTC is 10:00 here, today.
  closed.openTime = static_cast<int>(kNow + 3600);
  // The 1 and -1 are the same pair that kLone's row was built with, which ties this opening time
  // to it.
  market::msg::MarketOpenTime open{1, -1, closed.openTime};
  Show();
  std::vector<MarketInfo> infos = {closed};
  Entered(infos, {open});
  Arrive();
  Said();
  Do("rDD");
  const std::string time = Utils::GetOneTime(closed.openTime, true, true);
  // Pins the formatted time to a literal, so the two checks below, which reuse the string, cannot
  // pass on a wrongly formatted hour.
  EXPECT_EQ(time, N(10) + "t56");
  EXPECT_EQ(Last(), S("t2711i104,t2757 " + time));
  EXPECT_EQ(Panel()->BoxText(), "i104\n");
  // A double tap on a closed good repeats when it opens and does not go on to the amount.
  Do("D");
  EXPECT_EQ(Last(), S("t2708 " + time));
  EXPECT_EQ(Panel()->Level(), L::NoSubCategory);
}

TEST_F(MarketPanelTest, TheBoxStandsAwayFromTheSelectedBar) {
  Open();
  Do("rDrDD");
  EXPECT_GT(Panel()->BoxX(), 0);
  // Four swipes reach bar 4, the last one with the box on the positive side. Bar 5 starts the
  // other half of the ten bars, and the box changes sides.
  Do("rrrr");
  EXPECT_EQ(Panel()->GoodsIndex(), 4);
  EXPECT_GT(Panel()->BoxX(), 0);
  Do("r");
  EXPECT_LT(Panel()->BoxX(), 0);
}

// --- The amount and the money ----------------------------------------------------------------

TEST_F(MarketPanelTest, TheAmountStopsAtOneAndAtTheTradeLimit) {
  Open();
  Do("rDrDDD");  // 11: limit 3
  // The amount starts at 1, so a swipe left must leave it there.
  Do("l");
  EXPECT_EQ(Panel()->DealNum(), 1);
  Do("rr");
  EXPECT_EQ(Panel()->DealNum(), 3);
  Do("r");
  EXPECT_EQ(Panel()->DealNum(), 3);
  EXPECT_EQ(Last(), S("t2761"));
  // Selling stops silently at the held count.
  bag->items[101] = 2;
  Do("u");
  Panel()->Hide();
  Pump(1);
  role->map = kNormalMap;
  Open();
  Do("rrDD");
  ASSERT_EQ(Panel()->Level(), L::SellInfo);
  Do("rr");
  EXPECT_EQ(Panel()->DealNum(), 2);
}

TEST_F(MarketPanelTest, AShortPurseIsToldWithTheShortfallOrTheHolding) {
  struct Case {
    std::int64_t copper;
    std::string said;
  };
  // Three cost 300. With 250 the shortfall is 50 and two are still affordable, so both numbers are
  // told. With 80 not even one can be bought, so the holding itself is told.
  const std::vector<Case> cases = {
      {250, "t2712 t2752 " + N(50) + " " + N(2) + " u"},
      {80, "t2762 t2752 " + N(80) + " t2752"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copper);
    role->map = kNormalMap;
    role->copper = c.copper;
    Open();
    Do("rDrDDDrr");
    ASSERT_EQ(Panel()->DealNum(), 3);
    Said();
    Do("D");
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    EXPECT_EQ(Panel()->Level(), L::BuyInfo);
    EXPECT_TRUE(Sent().empty());
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(MarketPanelTest, SilverGoodsAreCheckedHereThoughTheManagerDoesNot) {
  // Half the price of a single 12, so this takes the branch that tells the holding, with the
  // silver text in place of the copper one.
  role->silver = 50;
  Open();
  Do("rDrDrDD");  // the second sub-category: 12 in silver
  ASSERT_EQ(Panel()->Level(), L::BuyInfo);
  Do("D");
  EXPECT_EQ(Last(), S("t2762 t2753 " + N(50) + " t2753"));
  EXPECT_TRUE(Sent().empty());
}

// --- Trading ---------------------------------------------------------------------------------

TEST_F(MarketPanelTest, APurchaseIsSentToldAndTheListComesBack) {
  Open();
  Do("rDrDDDr");
  Do("D");
  EXPECT_EQ(Panel()->Level(), L::Buying);
  // MCfg is the alias for the purchase request message, not a configuration type.
  EXPECT_EQ(Sent(), (std::vector<std::int32_t>{MCfg::TYPE}));
  // While the answer is pending no gesture is taken: up and down must not leave and D must not
  // confirm again.
  Do("uDd");
  EXPECT_EQ(Panel()->Level(), L::Buying);
  Said();
  BuyAnswer(kHerb, 2, market::msg::SMarketBuy::Success);
  EXPECT_EQ(Said(), (Lines{S("t2717 t2737 " + N(200) + " " + N(2) + " ui101")}));
  // The answer alone does not bring the list back; the result has to be spoken to its end first.
  EXPECT_EQ(Panel()->Level(), L::Buying);
  FinishSpeech();
  EXPECT_EQ(Panel()->Level(), L::HaveSubCategoryMenuList);
  EXPECT_EQ(guide->continued, 1);
  EXPECT_EQ(Panel()->DealNum(), 1);
}

TEST_F(MarketPanelTest, ARefusedResultSpeechStillGivesTheListBack) {
  Open();
  Do("rDrDDDD");
  ASSERT_EQ(Panel()->Level(), L::Buying);
  // The result speech cannot run now, so no end of speech will come. The panel must return to the
  // list without it instead of staying in Buying.
  HoldVoice();
  BuyAnswer(kHerb, 1, market::msg::SMarketBuy::Success);
  Pump(2);
  EXPECT_EQ(Panel()->Level(), L::HaveSubCategoryMenuList);
}

TEST_F(MarketPanelTest, ARefusedTradeReopensTheDetailsAsTheyWereOpened) {
  struct Case {
    const char* name;
    const char* gestures;
    bool buy;
    int result;
    std::string said;
    L level;
    // True when the details were opened from a rank list, false from a goods or sell list. A
    // refusal has to bring the same value back.
    bool dealType;
  };
  using B = market::msg::SMarketBuy;
  const std::vector<Case> cases = {
      {"list purchase, price", "rDrDDDD", true, B::PriceChanged, "t2764", L::BuyInfo, false},
      {"rank purchase, price", "DDDDD", true, B::PriceChanged, "t2764", L::BuyInfo, true},
      {"list purchase, money", "rDrDDDD", true, B::NotEnoughMoney, "t2763 t2752", L::BuyInfo,
       false},
      {"list sale, price", "rrDDD", false, MarketSellAnswer::PriceChanged, "t2764", L::SellInfo,
       false},
      {"rank sale, price", "DDDrDD", false, MarketSellAnswer::PriceChanged, "t2764", L::SellInfo,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bag->items[101] = 5;
    role->map = kNormalMap;
    // The sell price of 96 against 80 puts 11 in the rise list, which the rank cases walk through:
    // in "DDDrDD" the r picks the sale instead of the purchase.
    Open({}, {State(kHerb, 100, 96, 100, 80)});
    Do(c.gestures);
    ASSERT_EQ(Panel()->Level(), c.buy ? L::Buying : L::Selling);
    Said();
    if (c.buy)
      BuyAnswer(kHerb, 1, c.result);
    else
      SellAnswer(kHerb, 1, c.result);
    EXPECT_EQ(Said().front(), S(c.said));
    FinishSpeech();
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_EQ(Panel()->DealType(), c.dealType);
    // The amount starts again at 1 when the details reopen.
    EXPECT_EQ(Panel()->DealNum(), 1);
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(MarketPanelTest, ASaleIsToldWithItsMarkerAndTheSellListFollowsTheBag) {
  cfg::Consts::DROP_AUDIO_EFFECT_COPPER = "#9#";
  // These items belong to the commodities 11, 30 and 31, in that order in the sell list, so index
  // 2 is 31.
  bag->items = {{101, 1}, {301, 2}, {302, 1}};
  Open();
  Do("rrD");
  Do("rr");  // the third: 31 (item 302)
  ASSERT_EQ(Panel()->GoodsIndex(), 2);
  Do("DD");
  ASSERT_EQ(Panel()->Level(), L::Selling);
  // Delivering the answer does not change the fake bag, so the sold item is removed by hand
  // beforehand. The list rebuilt after the speech then finds two goods.
  bag->items.erase(302);
  Said();
  SellAnswer(31, 1, MarketSellAnswer::Success);
  // The sound marker plays; the line printed is the text.
  EXPECT_EQ(Said(), (Lines{S("t2718 t2737 " + N(80) + " " + N(1) + " ui302")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->Level(), L::Sell);
  EXPECT_EQ(Panel()->Goods().size(), 2u);
  // Index 2 no longer exists after the sale, so the selection falls back to the last remaining
  // bar.
  EXPECT_EQ(Panel()->GoodsIndex(), 1);
  // Selling the role's last goods returns to the operation menu.
  bag->items = {{101, 1}};
  // The l moves from bar 1 to bar 0, which is 11; the two double taps open its details and
  // confirm.
  Do("lDD");
  bag->items.clear();
  SellAnswer(kHerb, 1, MarketSellAnswer::Success);
  FinishSpeech();
  EXPECT_EQ(Panel()->Level(), L::Menu);
  cfg::Consts::DROP_AUDIO_EFFECT_COPPER.clear();
}

TEST_F(MarketPanelTest, AGoodLeavingTheMarketDuringTheAmountChoiceEndsTheChoice) {
  Open();
  Do("rDrDDDr");
  ASSERT_EQ(Panel()->DealMarketId(), kHerb);
  Said();
  // The market's data again, without 11.
  Entered({State(kGem, 100, 80, 100, 80)});
  EXPECT_EQ(Panel()->Level(), L::HaveSubCategoryMenuList);
  EXPECT_EQ(Said().front().rfind(S("t2728,"), 0), 0u);
  EXPECT_EQ(Panel()->TipLabel(), "t2728");
  // If the abandoned choice could still be confirmed, this double tap would send a request.
  Do("D");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MarketPanelTest, ARefusalOfTheManagerGivesThePanelBackAndIsSpoken) {
  Open();
  Do("rDrDDD");
  // Closed only after the details are open, so the way in is not blocked and the refusal falls on
  // the confirming double tap.
  guide->closed = {29};
  Do("D");
  EXPECT_EQ(Panel()->Level(), L::BuyInfo);
  EXPECT_EQ(Last(), S("t325"));
  EXPECT_EQ(Panel()->TipLabel(), "t325");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MarketPanelTest, APurchaseWithoutAnAnswerGivesTheDetailsBack) {
  Open();
  Do("rDrDDDD");
  ASSERT_EQ(Panel()->Level(), L::Buying);
  Said();
  // Stops one second before the limit, where the panel must still be waiting.
  Clock().AdvanceFrame(P::kAnswerWaitSeconds - 1);
  Pump(1);
  EXPECT_EQ(Panel()->Level(), L::Buying);
  // Together with the step before, this is half a second past the limit. The details come back
  // with a spoken text, so a lost answer does not lock the panel.
  Clock().AdvanceFrame(1.5);
  Pump(2);
  EXPECT_EQ(Panel()->Level(), L::BuyInfo);
  EXPECT_EQ(Said().front().rfind(S("t325,"), 0), 0u);
}

TEST_F(MarketPanelTest, ADayChangeEmptiesAShownRankListToTheContrastMenu) {
  Open({}, {State(kHerb, 100, 96, 100, 80)});
  Do("DD");
  ASSERT_EQ(Panel()->Level(), L::Rise);
  // The day change takes away the rise that put 11 in the list. An empty rank list cannot stay
  // open, so the panel goes up one level.
  Deliver(market::msg::SMarketDayChanged{});
  EXPECT_EQ(Panel()->Level(), L::Contrast);
}

TEST_F(MarketPanelTest, RecordsAreListedNewestFirst) {
  Show();
  // The first record is a purchase of two for 200 at kNow, the second a sale one minute older. The
  // line heard on entering must be the purchase.
  Entered({State(kHerb, 100, 80, 100, 80)}, {},
          {{static_cast<int>(kNow), 2, kHerb, 200, true},
           {static_cast<int>(kNow) - 60, 1, kHerb, 80, false}});
  Arrive();
  Said();
  Do("rrrD");
  ASSERT_EQ(Panel()->Level(), L::Record);
  const std::string time = Utils::GetOneTime(kNow, true, true);
  EXPECT_EQ(Last(), S("t2773t2771 " + time + " i101 " + N(2) + " u " + N(200) + "t2752"));
  Do("u");
  EXPECT_EQ(Panel()->Level(), L::Menu);
}

// --- Leaving ---------------------------------------------------------------------------------

TEST_F(MarketPanelTest, LeavingTheMarketMapHidesOrClosesOnceTheNextMapHasLoaded) {
  Open();
  // Only asks the server to leave the map. The panel stays until the next map has loaded, and only
  // then is CLeaveMarket sent.
  Do("u");
  EXPECT_EQ(Sent(), (std::vector<std::int32_t>{market::msg::CLeaveMarketMap::TYPE}));
  EXPECT_TRUE(Said().empty());
  role->map = kNormalMap;
  MapEvent::OnEnterMapFinished.Raise(kNormalMap);
  Pump(1);
  EXPECT_FALSE(Panel()->IsShow());
  EXPECT_EQ(Sent(), (std::vector<std::int32_t>{market::msg::CLeaveMarket::TYPE}));
  // Away from the market map neither swipe leaves anything.
  Open();
  // The map changes without the event, so the panel is still shown at its menu when the swipe
  // comes.
  role->map = kNormalMap;
  Do("d");
  EXPECT_EQ(Panel()->Level(), L::Menu);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace

}  // namespace market_panel_test
