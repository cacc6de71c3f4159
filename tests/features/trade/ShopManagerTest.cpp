// The shop model: the purchase's checks in order with their log lines (the shop function only
// for the kinds that need it, a negative stock as none, the price counted in 64 bits), the
// server's offer, purchases, additions, stock changes and removals with the events they raise
// and when, the record list newest first under its cap, the currency and shop names, the two
// time stamps on a clock set to UTC+8, and the session's clear.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Device.h"
#include "features/trade/ShopTestEnv.h"

namespace shop_manager_test {

namespace {

using namespace shoptest;
using R = ShopManager::BuyResult;
using Sent = std::optional<std::pair<int, int>>;

// Goods ids. They key the rows that SetUp loads, and the same numbers appear in offers, purchases
// and records.
constexpr int kHot = 1, kNpc = 2, kGlory = 3, kDream = 4, kDear = 5, kSilver = 6;

class ShopManagerTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // The names tested below resolve through these three: currency 2 gives gold, currency 4
    // diamonds, and shop kind 4 the npc shop.
    SetStrings({{ShopManager::TTS_PROPERTY_GOLD, "gold"},
                {ShopManager::TTS_PROPERTY_YEZI, "diamonds"},
                {ShopManager::TTS_NPC_SHOP, "npc shop"}});
    // After the id come the shop kind, the currency and the unit price. kHot is of kind 0, which
    // needs the shop function, and costs 10 of currency 2; kNpc and kGlory, of kinds 4 and 5, can
    // be bought while the function is closed. kDear costs 2^30 so that a few pieces overflow 32
    // bits.
    Rows({Goods(kHot, 0, 2, 10), Goods(kNpc, 4, 1, 10), Goods(kGlory, 5, 3, 10),
          Goods(kDream, 0, 9, 1), Goods(kDear, 0, 2, 1 << 30), Goods(kSilver, 1, 1, 5)});
  }
};

TEST_F(ShopManagerTest, ABuyIsCheckedInOrderAndARefusalSaysWhy) {
  struct Case {
    const char* name;
    int id;
    bool shopOpen;
    int left;  // -100: not on offer
    int number;
    R result;
    // Id and number of the request that must go out; nullopt when the purchase is refused before
    // anything is sent.
    Sent sent;
    Lines errors;
  };
  // Each row breaks at most one condition, so the result names the check that stopped it. A stock
  // of -1 is unlimited, but any lower value counts as no stock. With kHot at 10 apiece, 30 pieces
  // cost 300 and pass, while 101 cost 1010 and fail on money.
  const std::vector<Case> cases = {
      {"hot, open, unlimited", kHot, true, -1, 30, R::Sent, Sent({kHot, 30}), {}},
      {"hot, closed function",
       kHot,
       false,
       -1,
       1,
       R::FunctionClosed,
       std::nullopt,
       {"[ShopManager.Buy]shop function is not open yet."}},
      {"npc, closed function", kNpc, false, -1, 1, R::Sent, Sent({kNpc, 1}), {}},
      {"glory, closed function", kGlory, false, -1, 1, R::Sent, Sent({kGlory, 1}), {}},
      {"not on offer", kHot, true, -100, 1, R::NotOffered, std::nullopt, {}},
      {"three left, four asked",
       kHot,
       true,
       3,
       4,
       R::NumberShort,
       std::nullopt,
       {"[ShopManager.Buy]shop buy number is short."}},
      {"three left, three asked", kHot, true, 3, 3, R::Sent, Sent({kHot, 3}), {}},
      {"a negative stock is none",
       kHot,
       true,
       -5,
       1,
       R::NumberShort,
       std::nullopt,
       {"[ShopManager.Buy]shop buy number is short."}},
      {"too dear",
       kHot,
       true,
       -1,
       101,
       R::MoneyShort,
       std::nullopt,
       {"[ShopManager.Buy]Money not Enough"}},
      {"dream coins are never enough",
       kDream,
       true,
       -1,
       1,
       R::MoneyShort,
       std::nullopt,
       {"[ShopManager.Buy]Money not Enough"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (*guide)->shopOpen = c.shopOpen;
    // An offer replaces the whole store, so no stock is carried over from the previous case; the
    // empty one leaves kHot unknown to the store.
    if (c.left == -100)
      Offer({});
    else
      Offer({{c.id, Left(c.left)}});
    // Discards lines logged so far, so the comparison below sees those of this purchase alone.
    Errors();
    EXPECT_EQ(Mgr().Buy(c.id, c.number), c.result);
    EXPECT_EQ(SentBuy(), c.sent);
    EXPECT_EQ(Errors(), c.errors);
  }
}

// The money held is exactly 2^32, equal to the price of four pieces, so this also shows that an
// exact amount is enough.
TEST_F(ShopManagerTest, ThePriceIsCountedIn64BitsBeforeTheMoneyCheck) {
  Offer({{kDear, Left(-1)}});
  (*role)->money[2] = std::int64_t{1} << 32;
  (*role)->asked.clear();
  // 4 x 2^30 wraps to 0 in 32 bits.
  EXPECT_EQ(Mgr().Buy(kDear, 4), R::Sent);
  ASSERT_EQ((*role)->asked.size(), 1u);
  EXPECT_EQ((*role)->asked[0], (std::pair<int, std::int64_t>{2, std::int64_t{1} << 32}));
  // 5 x 2^30 exceeds the 2^32 held. Cut to 32 bits it would be 2^30 and would wrongly pass.
  EXPECT_EQ(Mgr().Buy(kDear, 5), R::MoneyShort);
}

TEST_F(ShopManagerTest, APurchaseLowersALimitedStockOnlyAndRaisesBeforeItsRecordIsKept) {
  Offer({{kHot, Left(3)}, {kSilver, Left(-1)}});
  std::vector<std::string> seen;
  // The listener reads the model while the event is being raised, which exposes the order of
  // steps: the stock is already lowered, but the purchase's own record is not yet in the list.
  trade::ShopEvents::OnBuySuccess.Add([&](int id, int num) {
    seen.push_back(std::to_string(id) + "x" + std::to_string(num) + " left " +
                   std::to_string(LeftOf(id)) + " records " +
                   std::to_string(Mgr().GetShopRecordRoleInfos(2).size()));
  });
  // The record holds time, number, total price and goods id: 3 pieces at 10 make 30.
  Bought(kHot, 3, {100, 3, 30, kHot});
  Bought(kSilver, 7, {101, 7, 35, kSilver});
  // A record of goods 0 is not kept; the amount and the event still count.
  Bought(kSilver, 1, {102, 1, 5, 0});
  // The record count covers currency 2 only. It is 0 during the first event, then stays at 1,
  // because the silver record kept after the second purchase belongs to currency 1.
  EXPECT_EQ(seen,
            (Lines{"1x3 left 0 records 0", "6x7 left -1 records 1", "6x1 left -1 records 1"}));
  // Sold out, still offered.
  EXPECT_EQ(Mgr().GetGoodIdList(), (std::vector<int>{kHot, kSilver}));
  // Goods with a stock of 0 stay in the store, so the refusal is NumberShort and not NotOffered.
  EXPECT_EQ(Mgr().Buy(kHot, 1), R::NumberShort);
  const auto silver = Mgr().GetShopRecordRoleInfos(1);
  ASSERT_EQ(silver.size(), 1u);
  EXPECT_EQ(silver[0].buyTime, 101);
}

TEST_F(ShopManagerTest, RecordsAreKeptNewestFirstUnderTheCap) {
  std::vector<shop::msg::ShopRecordRoleInfo> ten;
  // Times run from 1000 down to 991, already newest first; even steps are kHot and odd ones
  // kSilver, five of each.
  for (int i = 0; i < 10; ++i) ten.push_back({1000 - i, 1, 10, i % 2 ? kSilver : kHot});
  Offer({{kHot, Left(-1)}}, ten);
  Bought(kHot, 1, {2000, 1, 10, kHot});
  const auto gold = Mgr().GetShopRecordRoleInfos(2);
  // Five gold records plus the new one. The cap counts both currencies together, so the eleventh
  // record pushes out a silver one.
  ASSERT_EQ(gold.size(), 6u);
  EXPECT_EQ(gold.front().buyTime, 2000);
  // The oldest (a silver record, 991) went; the silver ones keep their stored order.
  std::vector<int> silverTimes;
  for (const auto& r : Mgr().GetShopRecordRoleInfos(1)) silverTimes.push_back(r.buyTime);
  EXPECT_EQ(silverTimes, (std::vector<int>{999, 997, 995, 993}));
  EXPECT_TRUE(Mgr().GetShopRecordRoleInfos(4).empty());
}

TEST_F(ShopManagerTest, AdditionsSumWithAStockOfZeroOrMoreAndKeepUnlimited) {
  Offer({{kHot, Left(2)}, {kSilver, Left(-1)}, {kNpc, Left(0)}});
  std::vector<std::pair<int, int>> changes;
  trade::ShopEvents::OnDataChange.Add([&](int id, int left) { changes.emplace_back(id, left); });
  // Held stock grows, 2 + 5 = 7, and the end and refresh times are taken from the addition. Goods
  // not yet held enter with the amount given, and an unlimited stock stays -1 instead of becoming
  // 4.
  Added(kHot, 5, 9000, 15);
  Added(kDream, 5);
  Added(kGlory, -1);
  Added(kSilver, 5);
  Added(kNpc, 4);
  // The event carries the resulting stock, not the amount added: 7 for kHot, not 5.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{
                         {kHot, 7}, {kDream, 5}, {kGlory, -1}, {kSilver, -1}, {kNpc, 4}}));
  const auto* hot = Mgr().GetShopGoodInfo(kHot);
  ASSERT_NE(hot, nullptr);
  EXPECT_EQ(hot->endTime, 9000);
  EXPECT_EQ(hot->refreshTime, 15);
}

TEST_F(ShopManagerTest, StockChangesAndRemovalsRaiseTheirEvents) {
  Offer({{kHot, Left(2)}, {kSilver, Left(-1)}});
  int refreshed = 0;
  std::vector<int> removed;
  trade::ShopEvents::OnRefreshTimes.Add([&] { ++refreshed; });
  trade::ShopEvents::OnRemoveGoods.Add([&](int id) { removed.push_back(id); });
  // These values replace the stock rather than add to it, so even the unlimited kSilver becomes
  // limited to 4. The three changes come in one message and raise a single refresh.
  Changed({{kHot, 9}, {kSilver, 4}, {kGlory, 3}});
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(LeftOf(kHot), 9);
  EXPECT_EQ(LeftOf(kSilver), 4);
  // Goods the store does not hold are not made up.
  EXPECT_EQ(Mgr().GetShopGoodInfo(kGlory), nullptr);
  Removed(kHot);
  Removed(kGlory);
  // The removal event is raised for kGlory too, although the store never held it.
  EXPECT_EQ(removed, (std::vector<int>{kHot, kGlory}));
  EXPECT_EQ(Mgr().GetGoodIdList(), (std::vector<int>{kSilver}));
}

TEST_F(ShopManagerTest, AnOfferReplacesTheStoreAndTheSessionCloseForgetsIt) {
  Offer({{kHot, Left(1)}, {kSilver, Left(1)}}, {{1, 1, 1, kHot}});
  Offer({{kGlory, Left(1)}}, {});
  EXPECT_EQ(Mgr().GetGoodIdList(), (std::vector<int>{kGlory}));
  EXPECT_TRUE(Mgr().GetShopRecordRoleInfos(2).empty());
  // Fills the store and the records again, so that the clear has both to drop.
  Offer({{kHot, Left(1)}}, {{1, 1, 1, kHot}});
  trade::ClearShopState();
  EXPECT_TRUE(Mgr().GetGoodIdList().empty());
  EXPECT_TRUE(Mgr().GetShopRecordRoleInfos(2).empty());
}

TEST_F(ShopManagerTest, NamesOfCurrenciesAndShopKinds) {
  EXPECT_EQ(ShopManager::GetCurrencyType(2, true), "gold");
  EXPECT_EQ(ShopManager::GetCurrencyType(2, false), "gold");
  EXPECT_EQ(ShopManager::GetCurrencyType(4, false), "diamonds");
  // Currency 10 and the negative number give an empty name instead of failing.
  EXPECT_EQ(ShopManager::GetCurrencyType(10, true), "");
  EXPECT_EQ(ShopManager::GetCurrencyType(-1, false), "");
  EXPECT_EQ(ShopManager::GetShopName(4, false), "npc shop");
  for (int kind : {7, 8, 9, 10, -1, 11}) EXPECT_EQ(ShopManager::GetShopName(kind, false), "");
}

TEST_F(ShopManagerTest, TimeStampsOnAClockAtUtcPlusEight) {
  using namespace std::chrono;
  struct Case {
    milliseconds utc;
    std::int32_t local, plain;
  };
  // The local stamp is the plain one plus 8 x 3600 = 28800, so 10 becomes 28810. The two halves
  // together rule out other roundings: truncating would turn 11.5 into 11, and rounding halves up
  // would turn 10.5 into 11.
  const std::vector<Case> cases = {
      {milliseconds(10000), 28810, 10},
      // Halves go to the even neighbour.
      {milliseconds(10500), 28810, 10},
      {milliseconds(11500), 28812, 12},
  };
  engine::Device::SetLocalOffset(8 * 3600);
  for (const Case& c : cases) {
    engine::Device::SetUtcNow(system_clock::time_point(c.utc));
    EXPECT_EQ(ShopManager::GetTimeStamp(), c.local);
    EXPECT_EQ(ShopManager::GetTimeStampUTC(), c.plain);
  }
  // Clock and offset are set on Device itself, not on the fixture, so both overrides are withdrawn
  // before the test ends.
  engine::Device::SetUtcNow(std::nullopt);
  engine::Device::SetLocalOffset(std::nullopt);
}

}  // namespace

}  // namespace shop_manager_test
