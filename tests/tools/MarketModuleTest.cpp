// The local game server's market module: entering tells every commodity at its price now and
// the role's trades; prices step through their lists on the test's clock from local midnight in
// the rules' time zone; a purchase takes silver (counted in 64 bits) and gives the goods, a sale
// takes the goods and pays silver, each recorded newest first up to the cap; a stale price, a
// short purse or bag and every other refusal answer without a change; the moves since the last
// answer and a new day are told before the next; the market map is entered and left through
// the market. The role and market modules are installed in a core of the test's own, with a bag
// that counts, over a small world written by the test; the sample world's market is checked at
// the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/trade/MarketMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeItemsModule();
std::unique_ptr<GameModule> MakeMarketModule();
}  // namespace tools

namespace market_module_test {

namespace {

namespace fs = std::filesystem;
using namespace market::msg;
using moduletest::WriteFile;
using tools::GameConnection;
using V = std::vector<std::string>;

// A bag that counts what it is given as well as what is taken.
using Bag = moduletest::GivingBag;

template <class M>
M Trade(int id, int amount, int price) {
  M m;
  m.marketCfgId = id;
  m.amount = amount;
  m.price = price;
  return m;
}

// 2026-12-29 00:00 at UTC+8.
constexpr double kMidnight = 1798473600;

class MarketModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("market_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(
        world / "world.json",
        R"({"firstMap": 1, "newRole": {"level": 30, "silver": 999}, "functionLevels": {"29": )" +
            std::to_string(marketLevel) + "}}");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 2, "bornZ": 3},
      {"id": 7, "type": 15, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "FunctionCfg.json", R"([{"function": 29}])");
    WriteFile(tables / "Consts.json",
              R"({"MAP_CFG_ID_MARKET": 7, "SHOP_OR_MARKET_RECORD_MAX_NUM": 2})");
    // 1 the herb (item 31, limit 10), 2 a fixed-price stone (item 32), 3 a gold row, 4 a dear
    // row, 5 another server's, 6 a gem; 9 has prices but no row.
    WriteFile(tables / "MarketCfg.json", R"([
      {"id": 1, "serverId": 1, "category": 1, "subCategory": -1, "itemCfgId": 31, "currency": 1,
       "tradeLimit": 10},
      {"id": 2, "serverId": 1, "category": 1, "subCategory": -1, "itemCfgId": 32, "currency": 1,
       "fixedPrice": true, "tradeLimit": 5},
      {"id": 3, "serverId": 1, "category": 1, "subCategory": -1, "itemCfgId": 33, "currency": 2,
       "tradeLimit": 5},
      {"id": 4, "serverId": 1, "category": 1, "subCategory": -1, "itemCfgId": 34, "currency": 1,
       "tradeLimit": 5},
      {"id": 5, "serverId": 2, "category": 1, "subCategory": -1, "itemCfgId": 35, "currency": 1,
       "tradeLimit": 5},
      {"id": 6, "serverId": 1, "category": 1, "subCategory": -1, "itemCfgId": -1, "gemCfgId": 50,
       "currency": 1, "tradeLimit": 5}])");
    // Five steps of ten minutes: a round of 50 minutes, which 8 hours are not a whole number of.
    WriteFile(world / "market.json", R"({"utcOffsetSeconds": 28800, "stepSeconds": 600,
      "commodities": [
        {"marketCfgId": 1, "buyPrices": [100, 90, 80, 120, 111], "sellPercent": 80},
        {"marketCfgId": 2, "buyPrices": [50, 60], "sellPercent": 50},
        {"marketCfgId": 3, "buyPrices": [10]},
        {"marketCfgId": 4, "buyPrices": [2000000000]},
        {"marketCfgId": 5, "buyPrices": [10]},
        {"marketCfgId": 6, "buyPrices": [10]},
        {"marketCfgId": 9, "buyPrices": [10]}]})");
    now = kMidnight;
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeMarketModule},
                   [this](moduletest::StoredCore& core) { core.KeepsItems(bag); });
  }

  // What a request sends: "state id buy sell init-buy init-sell label" for each commodity of an
  // SEnterMarket, "buy id amount result" and "sell ...", "silver n", "changed id buy", "day",
  // "map n" for an SEnterMap, others by class name.
  V Said(const Net::Message& request) {
    V out;
    for (const auto& m : Ask(request)) {
      auto info = [](const MarketInfo& i) {
        return std::to_string(i.marketCfgId) + " " + std::to_string(i.buyPrice) + " " +
               std::to_string(i.sellPrice) + " " + std::to_string(i.todayInitBuyPrice) + " " +
               std::to_string(i.todayInitSellPrice) + " " + std::to_string(i.state);
      };
      if (const auto* e = dynamic_cast<const SEnterMarket*>(m.get())) {
        for (const MarketInfo& i : e->setMarketInfo) out.push_back("state " + info(i));
        for (const auto& r : e->listMarketRecordRoleInfo)
          out.push_back("record " + std::to_string(r.marketCfgId) + " " +
                        std::to_string(r.buyOrSellNum) + (r.buyOrSell ? " bought" : " sold"));
      } else if (const auto* b = dynamic_cast<const SMarketBuy*>(m.get())) {
        out.push_back("buy " + std::to_string(b->marketCfgId) + " " + std::to_string(b->amount) +
                      " " + std::to_string(b->result));
      } else if (const auto* s = dynamic_cast<const SMarketSell*>(m.get())) {
        out.push_back("sell " + std::to_string(s->marketCfgId) + " " + std::to_string(s->amount) +
                      " " + std::to_string(s->result));
      } else if (const auto* u = dynamic_cast<const role::msg::SUpdateSilver*>(m.get())) {
        out.push_back("silver " + std::to_string(u->silver));
      } else if (const auto* ch = dynamic_cast<const SMarketChanged*>(m.get())) {
        out.push_back("changed " + std::to_string(ch->marketInfo.marketCfgId) + " " +
                      std::to_string(ch->marketInfo.buyPrice));
      } else if (dynamic_cast<const SMarketDayChanged*>(m.get())) {
        out.push_back("day");
      } else if (const auto* map = dynamic_cast<const role::msg::SEnterMap*>(m.get())) {
        out.push_back("map " + std::to_string(map->mapCfgId));
      } else {
        out.push_back(m->className());
      }
    }
    return out;
  }
  Bag bag;
  int marketLevel = 25;
};

TEST_F(MarketModuleTest, EnteringTellsThisServersPricedCommoditiesAtTheirPricesNow) {
  EXPECT_TRUE(
      core->Logged("[MarketModule.Load] market.json: commodity 5 is no row of this server"));
  EXPECT_TRUE(
      core->Logged("[MarketModule.Load] market.json: commodity 9 is no row of this server"));
  EXPECT_EQ(Said(CEnterMarket{}),
            (V{"state 1 100 80 100 80 2", "state 2 50 25 50 25 2", "state 3 10 8 10 8 2",
               "state 4 2000000000 1600000000 "
               "2000000000 1600000000 2",
               "state 6 10 8 10 8 2"}));
  EXPECT_EQ(Said(CLeaveMarket{}), (V{"market::msg::SLeaveMarket"}));
}

TEST_F(MarketModuleTest, PricesStepFromLocalMidnightAndTheLabelFollowsTheDaysOpening) {
  struct Case {
    double at;
    std::string herb, stone;
  };
  const Case cases[] = {
      {kMidnight + 599, "state 1 100 80 100 80 2", "state 2 50 25 50 25 2"},
      {kMidnight + 600, "state 1 90 72 100 80 4", "state 2 50 25 50 25 2"},    // a tenth: Slump
      {kMidnight + 1800, "state 1 120 96 100 80 0", "state 2 50 25 50 25 2"},  // Hot
      {kMidnight + 2400, "state 1 111 88 100 80 0", "state 2 50 25 50 25 2"},
      {kMidnight + 3000, "state 1 100 80 100 80 2", "state 2 50 25 50 25 2"},  // round again
      // 08:00 local is UTC midnight: still step 48 of the local day, not step 0.
      {kMidnight + 8 * 3600, "state 1 120 96 100 80 0", "state 2 50 25 50 25 2"},
      {kMidnight - 600, "state 1 120 96 100 80 0", "state 2 50 25 50 25 2"},  // the day before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at - kMidnight);
    now = c.at;
    const V said = Said(CEnterMarket{});
    ASSERT_EQ(said.size(), 5u);
    EXPECT_EQ(said[0], c.herb);
    EXPECT_EQ(said[1], c.stone);
  }
}

TEST_F(MarketModuleTest, APurchaseTakesSilverAndGivesGoodsAndASaleTheOtherWay) {
  EXPECT_EQ(Said(Trade<CMarketBuy>(1, 3, 100)), (V{"silver 699", "buy 1 3 0"}));
  EXPECT_EQ(bag.held[31], 3);
  auto bought = std::dynamic_pointer_cast<SMarketBuy>(core->sent.back());
  ASSERT_TRUE(bought);
  EXPECT_EQ(bought->MarketRecordRoleInfo.buyOrSellTime, static_cast<int>(kMidnight));
  EXPECT_EQ(bought->MarketRecordRoleInfo.consumeSilver, 300);
  EXPECT_TRUE(bought->MarketRecordRoleInfo.buyOrSell);
  EXPECT_EQ(Said(Trade<CMarketSell>(1, 2, 80)), (V{"silver 859", "sell 1 2 0"}));
  EXPECT_EQ(bag.held[31], 1);
  // The trades are the role's, newest first, two at most.
  EXPECT_EQ(Said(Trade<CMarketSell>(1, 1, 80)), (V{"silver 939", "sell 1 1 0"}));
  const V entered = Said(CEnterMarket{});
  EXPECT_EQ(V(entered.end() - 2, entered.end()), (V{"record 1 1 sold", "record 1 2 sold"}));
  EXPECT_NE(core->Stored().find("\"market\""), std::string::npos);
}

TEST_F(MarketModuleTest, ARefusedTradeChangesNothing) {
  struct Case {
    const char* what;
    std::shared_ptr<Net::Message> request;
    std::string answer;
  };
  auto buy = [](int id, int amount, int price) {
    return std::make_shared<CMarketBuy>(Trade<CMarketBuy>(id, amount, price));
  };
  auto sell = [](int id, int amount, int price) {
    return std::make_shared<CMarketSell>(Trade<CMarketSell>(id, amount, price));
  };
  bag.held[31] = 2;
  const Case cases[] = {
      {"short of silver", buy(1, 10, 100), "buy 1 10 1"},
      // 2 x 2000000000 is beyond 32 bits: a wrapped cost would pay the role.
      {"a cost beyond 32 bits", buy(4, 2, 2000000000), "buy 4 2 1"},
      {"a stale price", buy(1, 1, 99), "buy 1 1 2"},
      {"above the limit", buy(1, 11, 100), "buy 1 11 2"},
      {"no units", buy(1, 0, 100), "buy 1 0 2"},
      {"not traded here", buy(5, 1, 10), "buy 5 1 2"},
      {"priced in gold", buy(3, 1, 10), "buy 3 1 2"},
      {"a gem", sell(6, 1, 8), "sell 6 1 1"},
      {"too few held", sell(1, 3, 80), "sell 1 3 1"},
      {"a stale sale price", sell(1, 1, 81), "sell 1 1 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Said(*c.request), V{c.answer});
    EXPECT_EQ(bag.held[31], 2);
  }
  EXPECT_TRUE(
      core->Logged("[MarketModule.Buy] connection 1: commodity 1 x 10: result 1, the role "
                   "holds 999 silver, 1000 asked"));
}

// A trade's silver, its goods and its record are one write; a purchase the bag cannot hold is
// refused before its silver is taken and writes nothing.
TEST_F(MarketModuleTest, ATradeIsOneWriteAndAPurchaseWithoutRoomNone) {
  bag.store = core.get();
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    const std::size_t records =
        role.contains("market") ? role.at("market").value("records", nlohmann::json::array()).size()
                                : 0;
    return "silver " + std::to_string(role.at("info").value("silver", 0)) + ", goods " +
           std::to_string(bag.held[31]) + ", records " + std::to_string(records);
  };
  EXPECT_EQ(Writes(show, [&] { Said(Trade<CMarketBuy>(1, 3, 100)); }),
            V{"silver 699, goods 3, records 1"});
  EXPECT_EQ(Writes(show, [&] { Said(Trade<CMarketSell>(1, 2, 80)); }),
            V{"silver 859, goods 1, records 2"});
  bag.full = true;
  EXPECT_EQ(Writes(show, [&] { EXPECT_EQ(Said(Trade<CMarketBuy>(1, 1, 100)), V{"buy 1 1 2"}); }),
            V{});
  EXPECT_EQ(show(), "silver 859, goods 1, records 2");
}

TEST_F(MarketModuleTest, MovesAndANewDayAreToldBeforeTheNextAnswer) {
  Said(CEnterMarket{});
  now = kMidnight + 300;  // the same step: nothing to tell
  EXPECT_EQ(Said(Trade<CMarketBuy>(1, 1, 100)), (V{"silver 899", "buy 1 1 0"}));
  now = kMidnight + 1200;  // the herb moved, the fixed stone did not
  EXPECT_EQ(Said(Trade<CMarketBuy>(1, 1, 100)), (V{"changed 1 80", "buy 1 1 2"}));
  now = kMidnight + 86400 + 600;  // the next day, its second step
  EXPECT_EQ(Said(Trade<CMarketBuy>(1, 1, 90)),
            (V{"day", "changed 1 90", "changed 2 50", "changed 3 10", "changed 4 2000000000",
               "changed 6 10", "silver 809", "buy 1 1 0"}));
  // Outside the market nothing is told.
  Said(CLeaveMarket{});
  now = kMidnight + 86400 + 1200;
  EXPECT_EQ(Said(Trade<CMarketBuy>(1, 1, 80)), (V{"silver 729", "buy 1 1 0"}));
}

TEST_F(MarketModuleTest, AConnectionInTheMarketIsForgottenWhenItEnds) {
  Said(CEnterMarket{});
  Closed(c);
  now = kMidnight + 1200;  // the herb moved: told only to a connection in the market
  for (const std::string& said : Said(Trade<CMarketBuy>(1, 1, 100)))
    EXPECT_NE(said.rfind("changed", 0), 0u) << said;
}

TEST_F(MarketModuleTest, TheMarketMapIsEnteredAndLeftThroughTheMarket) {
  EXPECT_EQ(Said(CEnterMarketMap{}), (V{"market::msg::SEnterMarketMap", "map 7"}));
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 7);
  EXPECT_EQ(Said(CEnterMarketMap{}), V{});
  EXPECT_TRUE(
      core->Logged("[MarketModule.EnterMap] connection 1: refused: the role stands on map "
                   "7 already"));
  EXPECT_EQ(Said(CLeaveMarketMap{}), (V{"market::msg::SLeaveMarketMap", "map 1"}));
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 1);
  // Leaving from elsewhere is answered and moves nothing.
  EXPECT_EQ(Said(CLeaveMarketMap{}), (V{"market::msg::SLeaveMarketMap"}));
}

// The same world, with the market opening above the role's level.
class ClosedMarketModuleTest : public MarketModuleTest {
 protected:
  ClosedMarketModuleTest() { marketLevel = 31; }
};

TEST_F(ClosedMarketModuleTest, BelowTheMarketsLevelNothingIsEnteredOrTraded) {
  EXPECT_EQ(Said(CEnterMarket{}), V{});
  EXPECT_EQ(Said(CEnterMarketMap{}), V{});
  EXPECT_EQ(Said(Trade<CMarketBuy>(1, 1, 100)), (V{"buy 1 1 2"}));
  EXPECT_EQ(Said(Trade<CMarketSell>(1, 1, 80)), (V{"sell 1 1 1"}));
  EXPECT_TRUE(
      core->Logged("[MarketModule.Enter] connection 1: refused: the market function is "
                   "not open to the role"));
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 1);
}

// The sample world's rules and tables, with the market open from level 1.
class SampleMarketModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("market_module_sample_test_");
    fs::create_directories(root / "data");
    const fs::path sample = SAMPLE_WORLD_DIR;
    const fs::path world = root / "world";
    fs::create_directories(world);
    fs::copy(sample / "tables", world / "tables", fs::copy_options::recursive);
    for (const char* file : {"items.json", "market.json"}) fs::copy(sample / file, world / file);
    std::ifstream in(sample / "world.json", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string level = "\"29\": 25";
    ASSERT_NE(text.find(level), std::string::npos);
    text.replace(text.find(level), level.size(), "\"29\": 1");
    WriteFile(world / "world.json", text);
    InstallModules(world,
                   {&tools::MakeRoleModule, &tools::MakeItemsModule, &tools::MakeMarketModule});
  }
};

TEST_F(SampleMarketModuleTest, TheSampleMarketBuysTheBagsHerbForSilver) {
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[MarketModule.Load]"), std::string::npos) << line;
  auto entered = Ask(CEnterMarket{});
  ASSERT_EQ(entered.size(), 1u);
  const auto* market = dynamic_cast<const SEnterMarket*>(entered[0].get());
  ASSERT_TRUE(market);
  ASSERT_FALSE(market->setMarketInfo.empty());
  // Commodity 1 is the herb (item 30201), of which a new role holds four.
  const MarketInfo herb = market->setMarketInfo[0];
  EXPECT_EQ(herb.marketCfgId, 1);
  const V sold = [&] {
    V out;
    for (const auto& m : Ask(Trade<CMarketSell>(1, 1, herb.sellPrice)))
      out.push_back(m->className());
    return out;
  }();
  EXPECT_EQ(sold,
            (V{"item::msg::SItemChanged", "role::msg::SUpdateSilver", "market::msg::SMarketSell"}));
  const auto* answer = dynamic_cast<const SMarketSell*>(core->sent.back().get());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->result, SMarketSell::Success);
}

}  // namespace

}  // namespace market_module_test
