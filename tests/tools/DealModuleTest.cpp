// The local game server's trading house: the sample sales listed by row and by kind, page by
// page, with the seconds left on the test's clock; buying a fixed-price sale with diamonds into
// the bag (and every refusal leaving purse and bag as they were); joining and leaving auctions;
// putting the bag's items away for the silver fee, each refusal with its code; taking an own
// sale down; the records; the diamond conversion. The role and deal modules are installed in a
// core of the test's own, with a bag that counts, over a small world written by the test; the
// sample world's trading house is walked at the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/trade/DealMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeItemsModule();
std::unique_ptr<GameModule> MakeDealModule();
}  // namespace tools

namespace deal_module_test {

namespace {

namespace fs = std::filesystem;
using namespace deal::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;
using Ids = std::vector<std::int64_t>;

constexpr double kStart = 1800000000;
constexpr std::int64_t kRole = 10001;

template <class M>
M WithDeal(std::int64_t dealId) {
  M m;
  m.dealId = dealId;
  return m;
}

CPutaway Put(int row, int number, int price) {
  CPutaway m;
  m.dealCfgId = row;
  m.sellNumber = number;
  m.sellPrice = price;
  return m;
}

Ids IdsOf(const std::vector<MsgDeal>& deals) {
  Ids out;
  for (const MsgDeal& d : deals) out.push_back(d.dealId);
  return out;
}

class DealModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("deal_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json",
              R"({"firstMap": 1, "newRole": {"level": 30, "silver": 120, "goldLeaf": 100,
                  "gold": 5}})");
    WriteFile(tables / "MapCfg.json",
              R"([{"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    // 1 the herb (item 31, 5 a put-away, fee 50), 2 the stone (item 32, no limit, fee 0),
    // 3 a kongfu soul, 4 a row of an item no sale names.
    WriteFile(tables / "DealCfg.json", R"([
      {"id": 1, "dealType": 0, "cfgId": 31, "finalMenu": 9, "oncePutawayMaxNumber": 5,
       "putawaySilver": 50},
      {"id": 2, "dealType": 0, "cfgId": 32, "finalMenu": 9, "oncePutawayMaxNumber": 0},
      {"id": 3, "dealType": 4, "cfgId": 7, "finalMenu": 9},
      {"id": 4, "dealType": 0, "cfgId": 33, "finalMenu": 9}])");
    WriteFile(tables / "DealConstCfg.json", R"([{"id": 1, "auctionTime": 600,
      "sellTime": 3000, "convertGoldRatio": 150, "putawayMax": 2}])");
    // Fixed-price herbs 1 (3 at 10) and 2, stones 3 to 14 (twelve for the pages), the stone
    // auction 20, the soul auction 21 and the fixed-price soul 22, the welfare herb 23; 30 has
    // no row, 31 no price, 1 again an id that is taken.
    std::string listings = R"(
      {"dealId": 1, "sellRoleId": 90002, "item": {"itemCfgId": 31, "number": 3}, "sellPrice": 10,
       "surplusTime": 100},
      {"dealId": 2, "sellRoleId": 90003, "item": {"itemCfgId": 31, "number": 1}, "sellPrice": 5,
       "surplusTime": 100},)";
    for (int id = 3; id <= 14; ++id)
      listings += R"({"dealId": )" + std::to_string(id) +
                  R"(, "sellRoleId": 90002, "item": {"itemCfgId": 32, "number": 1},
                  "sellPrice": 1, "surplusTime": 100},)";
    listings += R"(
      {"dealId": 20, "sellRoleId": 90003, "item": {"itemCfgId": 32, "number": 4}, "sellPrice": 30,
       "stageIsAuction": true, "surplusTime": 50},
      {"dealId": 21, "sellRoleId": 90004, "dropType": 4,
       "kongfuSoul": {"kongfuSoulId": 900, "kongfuSoulCfgId": 7}, "sellPrice": 80,
       "stageIsAuction": true, "surplusTime": 50, "auctionRoles": [90005]},
      {"dealId": 22, "sellRoleId": 90004, "dropType": 4,
       "kongfuSoul": {"kongfuSoulId": 901, "kongfuSoulCfgId": 7}, "sellPrice": 8,
       "surplusTime": 50},
      {"dealId": 23, "sellRoleId": 90004, "isSkyWelfare": true, "stageIsAuction": true,
       "item": {"itemCfgId": 31, "number": 5}, "sellPrice": 90, "surplusTime": 50},
      {"dealId": 30, "sellRoleId": 90004, "item": {"itemCfgId": 99, "number": 1}, "sellPrice": 1},
      {"dealId": 31, "sellRoleId": 90004, "item": {"itemCfgId": 31, "number": 1}},
      {"dealId": 1, "sellRoleId": 90004, "item": {"itemCfgId": 31, "number": 1}, "sellPrice": 1})";
    WriteFile(world / "deal.json", R"({"listings": [)" + listings + "]}");
    now = kStart;
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeDealModule},
                   [this](moduletest::StoredCore& core) { core.KeepsItems(bag); });
    bag.held = {{31, 8}, {32, 2}};
  }

  // What a request sends: "buy result", "putaway result id", "outaway result id", "auction
  // result id", "cancel result id", "gold result n", "silver n", "diamonds n", "goldcoins n",
  // lists by their deal ids, others by class name.
  V Said(const Net::Message& request) {
    V out;
    for (const auto& m : Ask(request)) {
      using namespace role::msg;
      auto ids = [](const char* name, const std::vector<MsgDeal>& deals) {
        std::string s = name;
        for (const MsgDeal& d : deals) s += " " + std::to_string(d.dealId);
        return s;
      };
      if (const auto* b = dynamic_cast<const SDealBuyer*>(m.get())) {
        out.push_back("buy " + std::to_string(b->result));
      } else if (const auto* p = dynamic_cast<const SPutaway*>(m.get())) {
        out.push_back("putaway " + std::to_string(p->result) + " " +
                      std::to_string(p->deal.dealId));
      } else if (const auto* o = dynamic_cast<const SOutawayer*>(m.get())) {
        out.push_back("outaway " + std::to_string(o->result) + " " + std::to_string(o->dealId));
      } else if (const auto* a = dynamic_cast<const SAuction*>(m.get())) {
        out.push_back("auction " + std::to_string(a->result) + " " + std::to_string(a->dealId));
      } else if (const auto* x = dynamic_cast<const SCancelAuction*>(m.get())) {
        out.push_back("cancel " + std::to_string(x->result) + " " + std::to_string(x->dealId));
      } else if (const auto* g = dynamic_cast<const SConversionGold*>(m.get())) {
        out.push_back("gold " + std::to_string(g->result) + " " + std::to_string(g->goldNumber));
      } else if (const auto* s = dynamic_cast<const SUpdateSilver*>(m.get())) {
        out.push_back("silver " + std::to_string(s->silver));
      } else if (const auto* d = dynamic_cast<const SUpdateGoldLeaf*>(m.get())) {
        out.push_back("diamonds " + std::to_string(d->goldLeaf));
      } else if (const auto* u = dynamic_cast<const SUpdateGold*>(m.get())) {
        out.push_back("goldcoins " + std::to_string(u->gold));
      } else if (const auto* f = dynamic_cast<const SNotAuctionDealList*>(m.get())) {
        out.push_back(ids("fixed", f->notAuctionList));
      } else if (const auto* l = dynamic_cast<const SAuctionDealList*>(m.get())) {
        out.push_back(ids("auctions", l->auctionList));
      } else if (const auto* w = dynamic_cast<const SSkyWelfareDealList*>(m.get())) {
        out.push_back(ids("welfare", w->skyWelfareList));
      } else if (const auto* mine = dynamic_cast<const SGetMySellDeal*>(m.get())) {
        out.push_back(ids("mine", mine->sellDeal));
      } else if (const auto* j = dynamic_cast<const SGetMyAuctionDeal*>(m.get())) {
        out.push_back(ids("joined", j->auctionDeal));
      } else if (const auto* jw = dynamic_cast<const SGetMyAuctionSkyWelfareDeal*>(m.get())) {
        out.push_back(ids("joinedwelfare", jw->mySkyWelfareList));
      } else {
        out.push_back(m->className());
      }
    }
    return out;
  }
  template <class Reply>
  std::shared_ptr<Reply> Last() {
    return core->sent.empty() ? nullptr : std::dynamic_pointer_cast<Reply>(core->sent.back());
  }
  static CNotAuctionDealList Fixed(std::vector<std::int32_t> rows, int page) {
    CNotAuctionDealList m;
    m.dealCfgId = std::move(rows);
    m.page = page;
    return m;
  }
  static CAuctionDealList Auctions(int dropType, int page) {
    CAuctionDealList m;
    m.dropType = dropType;
    m.page = page;
    return m;
  }
  static CConversionGold Convert(int diamonds) {
    CConversionGold m;
    m.diamondNumber = diamonds;
    return m;
  }

  moduletest::GivingBag bag;
};

// --- Lists -----------------------------------------------------------------------------------

TEST_F(DealModuleTest, BrokenSampleSalesAreLeftOutWithTheirReason) {
  EXPECT_TRUE(core->Logged("[DealModule.Load] deal.json: sale 30 is no good of"));
  EXPECT_TRUE(core->Logged("[DealModule.Load] deal.json: sale 31 is no good of"));
  EXPECT_TRUE(core->Logged("[DealModule.Load] deal.json: sale 1 needs an id of its own"));
}

TEST_F(DealModuleTest, ListsHoldTheSalesOfTheAskedRowsOrKindInPagesOfTen) {
  struct Case {
    V said;
    const Net::Message* request;
  };
  const auto herbs = Fixed({1}, 0), stones0 = Fixed({2}, 0), stones1 = Fixed({2}, 1),
             stones2 = Fixed({2}, 2), both = Fixed({1, 2}, 0), none = Fixed({4}, 0),
             before = Fixed({1}, -1);
  const auto items = Auctions(0, 0), souls = Auctions(4, 0), souls1 = Auctions(4, 1);
  const Case cases[] = {
      {{"fixed 1 2"}, &herbs},
      {{"fixed 3 4 5 6 7 8 9 10 11 12"}, &stones0},
      {{"fixed 13 14"}, &stones1},
      {{"fixed"}, &stones2},  // past the last page: empty
      {{"fixed 1 2 3 4 5 6 7 8 9 10"}, &both},
      {{"fixed"}, &none},
      {{"fixed"}, &before},
      // The fixed-price soul is not among the auctions; the welfare herb is in a list of its own.
      {{"auctions 20"}, &items},
      {{"auctions 21"}, &souls},
      {{"auctions"}, &souls1},
  };
  for (const Case& c : cases) EXPECT_EQ(Said(*c.request), c.said) << c.said[0];
  EXPECT_EQ(Said(CSkyWelfareDealList{}), (V{"welfare 23"}));
}

TEST_F(DealModuleTest, TheSecondsLeftRunOnTheClockAndNeverBelowZero) {
  const std::pair<double, int> cases[] = {{0, 50}, {20, 30}, {50, 0}, {500, 0}};
  for (const auto& [after, left] : cases) {
    now = kStart + after;
    Said(Auctions(0, 0));
    auto list = Last<SAuctionDealList>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->auctionList.size(), 1u);
    EXPECT_EQ(list->auctionList[0].surplusTime, left) << after;
  }
}

// --- Buying --------------------------------------------------------------------------------------

TEST_F(DealModuleTest, BuyingTakesTheStacksPriceInDiamondsAndGivesTheGoods) {
  EXPECT_EQ(Said(WithDeal<CDealBuy>(1)), (V{"diamonds 70", "buy 0"}));
  EXPECT_EQ(bag.held[31], 11);
  auto bought = Last<SDealBuyer>();
  ASSERT_TRUE(bought);
  ASSERT_EQ(bought->dropInfo.setDropDetailInfo.size(), 1u);
  const auto& drop = *bought->dropInfo.setDropDetailInfo.begin();
  EXPECT_EQ(std::tuple(drop.dropType, drop.id, drop.num), std::tuple(0, 31, 3));
  // Gone from the list, and recorded.
  EXPECT_EQ(Said(Fixed({1}, 0)), (V{"fixed 2"}));
  Said(CGetMyDealRecord{});
  auto records = Last<SGetMyDealRecord>();
  ASSERT_TRUE(records);
  ASSERT_EQ(records->dealRecord.size(), 1u);
  const MsgDealRecord& r = records->dealRecord[0];
  EXPECT_EQ(std::tuple(r.dealTime, r.isBuy, r.dropType, r.cfgId, r.number, r.price),
            std::tuple(static_cast<int>(kStart), true, 0, 31, 3, 10));
  // A second buy of the same sale finds nothing.
  EXPECT_EQ(Said(WithDeal<CDealBuy>(1)), (V{"buy 2"}));
}

TEST_F(DealModuleTest, ABuyThatCannotBeMadeChangesNeitherPurseNorBag) {
  Said(Put(1, 1, 7));  // an own sale
  const std::int64_t own = kRole * 100000 + 1;
  struct Case {
    std::int64_t dealId;
    int result;
  } cases[] = {
      {20, DealResult::NoDealId},   // in its auction stage
      {22, DealResult::NoDealId},   // a soul: the sample hands none over
      {99, DealResult::NoDealId},   // no such sale
      {own, DealResult::isMysell},  // the role's own
  };
  const auto held = bag.held;
  for (const Case& c : cases)
    EXPECT_EQ(Said(WithDeal<CDealBuy>(c.dealId)), (V{"buy " + std::to_string(c.result)}))
        << c.dealId;
  EXPECT_EQ(bag.held, held);
  // 25 diamonds left after converting 75: short of the first herbs' 3 x 10.
  EXPECT_EQ(Said(Convert(75)), (V{"diamonds 25", "goldcoins 118", "gold 0 113"}));
  EXPECT_EQ(Said(WithDeal<CDealBuy>(1)), (V{"buy 1"}));
  EXPECT_EQ(bag.held, held);
}

// --- Auctions ------------------------------------------------------------------------------------

TEST_F(DealModuleTest, JoiningAndLeavingAnAuctionAreTheRolesOwn) {
  Said(Put(1, 1, 7));
  const std::int64_t own = kRole * 100000 + 1;
  struct Case {
    std::int64_t dealId;
    V said;
  } cases[] = {
      {20, {"auction 1 20"}},  // 4 x 30 diamonds: 120 above the 100 held
      {21, {"auction 0 21"}},  // 80
      {23, {"auction 0 23"}},  // welfare: its price alone, 90
      {1, {"auction 4 1"}},    // at a fixed price
      {own, {"auction 5 " + std::to_string(own)}},
      {99, {"auction 2 99"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Said(WithDeal<CAuction>(c.dealId)), c.said) << c.dealId;
  EXPECT_EQ(Said(CGetMyAuctionDeal{}), (V{"joined 21"}));
  EXPECT_EQ(Said(CGetMyAuctionSkyWelfareDeal{}), (V{"joinedwelfare 23"}));
  // The role is among those who joined, beside the sample's own.
  Said(Auctions(4, 0));
  auto souls = Last<SAuctionDealList>();
  ASSERT_TRUE(souls);
  EXPECT_EQ(souls->auctionList[0].auctionRoles, (std::set<std::int64_t>{kRole, 90005}));
  EXPECT_EQ(Said(WithDeal<CCancelAuction>(21)), (V{"cancel 0 21"}));
  EXPECT_EQ(Said(WithDeal<CCancelAuction>(21)), (V{"cancel 2 21"}));
  EXPECT_EQ(Said(CGetMyAuctionDeal{}), (V{"joined"}));
}

// --- Putting away and taking down
// ------------------------------------------------------------------

TEST_F(DealModuleTest, APutawayTakesTheFeeAndTheItemsAndIsAmongTheOwnSales) {
  const std::int64_t first = kRole * 100000 + 1;
  EXPECT_EQ(Said(Put(1, 5, 12)), (V{"silver 70", "putaway 0 " + std::to_string(first)}));
  EXPECT_EQ(bag.held[31], 3);
  auto put = Last<SPutaway>();
  ASSERT_TRUE(put);
  EXPECT_EQ(std::tuple(put->deal.item.itemCfgId, put->deal.item.number, put->deal.sellPrice,
                       put->deal.sellRoleId, put->deal.stageIsAuction, put->deal.surplusTime),
            std::tuple(31, 5, 12, kRole, true, 600));
  EXPECT_EQ(Said(CGetMySellDeal{}), (V{"mine " + std::to_string(first)}));
  EXPECT_EQ(Said(Auctions(0, 0)), (V{"auctions 20 " + std::to_string(first)}));
  // After its auction time it is at a fixed price, with the sale time left.
  now = kStart + 700;
  EXPECT_EQ(Said(Fixed({1}, 0)), (V{"fixed 1 2 " + std::to_string(first)}));
  EXPECT_EQ(Last<SNotAuctionDealList>()->notAuctionList.back().surplusTime, 2900);
  // Stored with the role.
  EXPECT_NE(core->Stored().find(std::to_string(first)), std::string::npos);
}

TEST_F(DealModuleTest, EachRefusedPutawayAnswersItsCodeAndTakesNothing) {
  struct Case {
    CPutaway request;
    int result;
  } cases[] = {
      {Put(9, 1, 5), DealResult::NotDeal},       // no row
      {Put(3, 1, 5), DealResult::NotDeal},       // a kongfu soul: only the bag's items here
      {Put(1, 1, 0), DealResult::NotDeal},       // no price
      {Put(1, 0, 5), DealResult::LessNumber},    // no count
      {Put(1, 6, 5), DealResult::OutMaxNumber},  // above the once limit
      {Put(2, 3, 5), DealResult::LessNumber},    // 2 stones held (the row has no limit)
  };
  for (const Case& c : cases) {
    const V said = Said(c.request);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "putaway " + std::to_string(c.result) + " 0")
        << c.request.dealCfgId << " " << c.request.sellNumber;
  }
  EXPECT_EQ(bag.held, (std::map<std::int32_t, std::int32_t>{{31, 8}, {32, 2}}));
  // Two sales at most; then 120 - 2 x 50 silver is too little for a third fee.
  const std::int64_t first = kRole * 100000 + 1;
  Said(Put(1, 1, 5));
  Said(Put(1, 1, 5));
  EXPECT_EQ(Said(Put(1, 1, 5)), (V{"putaway 3 0"}));
  EXPECT_EQ(Said(WithDeal<COutaway>(first)), (V{"outaway 0 " + std::to_string(first)}));
  EXPECT_EQ(Said(Put(1, 1, 5)), (V{"putaway 6 0"}));
  EXPECT_EQ(bag.held[31], 7);
}

TEST_F(DealModuleTest, TakingDownGivesTheGoodBackAndOnlyTheRolesOwn) {
  Said(Put(1, 4, 9));
  const std::int64_t own = kRole * 100000 + 1;
  EXPECT_EQ(bag.held[31], 4);
  EXPECT_EQ(Said(WithDeal<COutaway>(1)), (V{"outaway 2 1"}));
  EXPECT_EQ(Said(WithDeal<COutaway>(own)), (V{"outaway 0 " + std::to_string(own)}));
  EXPECT_EQ(bag.held[31], 8);
  EXPECT_EQ(Said(CGetMySellDeal{}), (V{"mine"}));
  EXPECT_EQ(Said(WithDeal<COutaway>(own)), (V{"outaway 2 " + std::to_string(own)}));
  // The next sale has a number of its own.
  EXPECT_EQ(Said(Put(1, 1, 9)).back(), "putaway 0 " + std::to_string(own + 1));
}

// --- The conversion ------------------------------------------------------------------------------

TEST_F(DealModuleTest, TheConversionGivesTheGoldRoundedUpOverAllTheRolesConversions) {
  struct Case {
    int diamonds;
    V said;
  } cases[] = {
      {7, {"diamonds 93", "goldcoins 16", "gold 0 11"}},  // 10.5 rounded up
      {2, {"diamonds 91", "goldcoins 19", "gold 0 3"}},   // 9 in all: 13.5, so 14
      {0, {"gold 1 0"}},
      {-3, {"gold 1 0"}},
      {92, {"gold 1 0"}},                                   // more than held
      {91, {"diamonds 0", "goldcoins 155", "gold 0 136"}},  // 100 in all: 150
  };
  for (const Case& c : cases) EXPECT_EQ(Said(Convert(c.diamonds)), c.said) << c.diamonds;
}

TEST_F(DealModuleTest, DiamondsConvertedOneByOneGiveWhatTheyGiveAtOnce) {
  // At 150 gold per 100 diamonds: ten of one diamond give 15 gold, as one of ten does.
  int gold = 0;
  for (int i = 0; i < 10; ++i) {
    Ask(Convert(1));
    for (const auto& m : core->sent)
      if (const auto* g = dynamic_cast<const SConversionGold*>(m.get())) gold += g->goldNumber;
  }
  EXPECT_EQ(gold, 15);
  // A refused conversion changes nothing stored; the next one goes on from what was given.
  const std::string stored = core->Stored();
  EXPECT_EQ(Said(Convert(91)), (V{"gold 1 0"}));
  EXPECT_EQ(core->Stored(), stored);
  EXPECT_EQ(Said(Convert(3)), (V{"diamonds 87", "goldcoins 25", "gold 0 5"}));  // 13 in all: 20
  EXPECT_EQ(Said(Convert(1)), (V{"diamonds 86", "goldcoins 26", "gold 0 1"}));  // 14 in all: 21
}

// --- One write ---------------------------------------------------------------------------------

// What a trade pays and what it gives (diamonds and the good, the fee and the items put up, the
// good taken down, diamonds and gold) are one write; a buy the bag cannot hold writes nothing.
TEST_F(DealModuleTest, EachTradeIsOneWriteAndABuyWithoutRoomNone) {
  bag.store = core.get();
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    std::string items;
    for (const auto& [id, n] : bag.held)
      items += " " + std::to_string(id) + ":" + std::to_string(n);
    return role.at("info").dump() + role.at("deal").dump() + items;
  };
  const std::int64_t own = kRole * 100000 + 1;
  // Each trade answers its success as its last message.
  const auto trade = [this](const Net::Message& m, const std::string& answer) {
    return [this, request = &m, answer] {
      const V said = Said(*request);
      ASSERT_FALSE(said.empty());
      EXPECT_EQ(said.back(), answer);
    };
  };
  const CDealBuy buy = WithDeal<CDealBuy>(1);
  const CPutaway put = Put(1, 5, 12);
  const COutaway down = WithDeal<COutaway>(own);
  const CConversionGold convert = Convert(7);
  ExpectOneWriteEach(show, {
                               {"a buy", {}, trade(buy, "buy 0")},
                               {"a putaway", {}, trade(put, "putaway 0 1000100001")},
                               {"a take-down", {}, trade(down, "outaway 0 1000100001")},
                               {"a conversion", {}, trade(convert, "gold 0 11")},
                           });
  bag.full = true;
  EXPECT_EQ(Writes(show, [&] { EXPECT_EQ(Said(WithDeal<CDealBuy>(2)), V{"buy 2"}); }), V{});
  EXPECT_TRUE(core->Logged("the bag is full"));
}

// --- The sample world ----------------------------------------------------------------------------

// The sample world's rules and tables, with a returning player's purse.
class SampleDealModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("deal_module_sample_test_");
    fs::create_directories(root / "data");
    const fs::path sample = SAMPLE_WORLD_DIR;
    const fs::path world = root / "world";
    fs::create_directories(world);
    fs::copy(sample / "tables", world / "tables", fs::copy_options::recursive);
    for (const char* file : {"items.json", "deal.json"}) fs::copy(sample / file, world / file);
    std::ifstream in(sample / "world.json", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\"silver\": 0", "\"silver\": 500"},
          {"\"goldLeaf\": 0", "\"goldLeaf\": 200"}}) {
      ASSERT_NE(text.find(from), std::string::npos) << from;
      text.replace(text.find(from), from.size(), to);
    }
    WriteFile(world / "world.json", text);
    InstallModules(world,
                   {&tools::MakeRoleModule, &tools::MakeItemsModule, &tools::MakeDealModule});
  }
  V Classes(const Net::Message& request) {
    V out;
    for (const auto& m : Ask(request)) out.push_back(m->className());
    return out;
  }
};

TEST_F(SampleDealModuleTest, AReturningPlayerBuysAHerbPutsOneUpAndTakesItDown) {
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[DealModule.Load]"), std::string::npos) << line;
  // The herbs' leaf category lists the two fixed-price herbs.
  CNotAuctionDealList herbs;
  herbs.dealCfgId = {1};
  Ask(herbs);
  auto list = std::dynamic_pointer_cast<SNotAuctionDealList>(core->sent.back());
  ASSERT_TRUE(list);
  ASSERT_EQ(IdsOf(list->notAuctionList), (Ids{1, 2}));
  EXPECT_EQ(Classes(WithDeal<CDealBuy>(1)),
            (V{"role::msg::SUpdateGoldLeaf", "item::msg::SItemChanged", "deal::msg::SDealBuyer"}));
  EXPECT_EQ(std::dynamic_pointer_cast<SDealBuyer>(core->sent.back())->result, DealResult::Success);
  // A herb of the bag put up at a typed price, heard listed among the own sales, taken down.
  EXPECT_EQ(Classes(Put(1, 1, 15)),
            (V{"item::msg::SItemChanged", "role::msg::SUpdateSilver", "deal::msg::SPutaway"}));
  auto put = std::dynamic_pointer_cast<SPutaway>(core->sent.back());
  ASSERT_TRUE(put);
  EXPECT_EQ(put->result, DealResult::Success);
  Ask(CGetMySellDeal{});
  auto mine = std::dynamic_pointer_cast<SGetMySellDeal>(core->sent.back());
  ASSERT_TRUE(mine);
  EXPECT_EQ(IdsOf(mine->sellDeal), (Ids{put->deal.dealId}));
  EXPECT_EQ(Classes(WithDeal<COutaway>(put->deal.dealId)),
            (V{"item::msg::SItemChanged", "deal::msg::SOutawayer"}));
  EXPECT_EQ(std::dynamic_pointer_cast<SOutawayer>(core->sent.back())->result, DealResult::Success);
  // The kongfu soul waits in its auction.
  CAuctionDealList souls;
  souls.dropType = 4;
  Ask(souls);
  auto auctions = std::dynamic_pointer_cast<SAuctionDealList>(core->sent.back());
  ASSERT_TRUE(auctions);
  EXPECT_EQ(IdsOf(auctions->auctionList), (Ids{4}));
}

}  // namespace

}  // namespace deal_module_test
