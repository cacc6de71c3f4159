// market.msg: the ids and names in order, the bodies of the messages that carry records (a bool
// as one byte inside them), a repeated commodity that is read rather than refused, the record
// of a refused trade still on the wire, the empty bodies and a short body.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/trade/MarketMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace market_msg_test {

namespace {

using namespace market::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Cat;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;

// Pairs a message with the exact body it must produce. The pointer is to the base class, so one
// table can mix message types.
struct Case {
  std::shared_ptr<Net::Message> msg;
  Bytes body;
};

// Each message is written and compared with the hand-built bytes, then those bytes are decoded by
// type id and written again. The decoded object is judged only by its second writing, so a field
// lost while reading shows up as a byte difference. A failed decode ends the helper and skips the
// remaining cases.
void ExpectRoundTrips(const Net::MessageRegistry& reg, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.msg->getType(), c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
}

// The last two fields are derived from the prices so that neighbouring fields differ: Info(3, 20,
// 15, ...) ends in 14 and 21. Reading or writing two of them in the wrong order would then change
// the body.
MarketInfo Info(int id, int buy, int sell, int state, bool opened) {
  return {id, buy, sell, state, opened, 1700000000, sell - 1, buy + 1};
}
// Must repeat the arithmetic and field order of Info by hand. The flag is a single byte between
// four integers and three integers, so everything after it shifts if it is written as an integer.
Bytes InfoBytes(int id, int buy, int sell, int state, bool opened) {
  return Cat({Ints({id, buy, sell, state}), Bytes{static_cast<std::uint8_t>(opened)},
              Ints({1700000000, sell - 1, buy + 1})});
}
MarketRecordRoleInfo Record(int time, int num, int id, int money, bool buy) {
  return {time, num, id, money, buy};
}
// Here the flag closes the record, after four integers.
Bytes RecordBytes(int time, int num, int id, int money, bool buy) {
  return Cat({Ints({time, num, id, money}), Bytes{static_cast<std::uint8_t>(buy)}});
}

}  // namespace

// The position in the list matters, not just the membership: a message added to the family must be
// inserted here at the place its id gives it.
TEST(MarketMsgTest, TheFamilyHoldsItsIdsInOrder) {
  const std::vector<std::string> names = {
      "CEnterMarket",    "SEnterMarket",    "CLeaveMarket",    "SLeaveMarket",
      "CEnterMarketMap", "SEnterMarketMap", "CLeaveMarketMap", "SLeaveMarketMap",
      "SMarketChanged",  "CMarketBuy",      "SMarketBuy",      "CMarketSell",
      "SMarketSell",     "SMarketOpened",   "SMarketClosed",   "SMarketDayChanged"};
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(testsupport::Registry(&market::msg::Register),
                                              0x1E00000, "market::msg::", names));
}

TEST(MarketMsgTest, RecordsTravelInlineInFieldOrder) {
  const Net::MessageRegistry reg = testsupport::Registry(&market::msg::Register);
  ExpectRoundTrips(
      reg,
      {
          // Two states of one commodity are both read: the manager keeps the later one.
          {Make<SEnterMarket>([](SEnterMarket& m) {
             // Both entries have id 3 and differ in prices, state and flag, so a reader that
             // merged or refused the repetition could not reproduce the body. Hot is written as 0
             // and Slump as 4.
             m.setMarketInfo = {Info(3, 20, 15, MarketInfo::Hot, true),
                                Info(3, 21, 16, MarketInfo::Slump, false)};
             // Each list is preceded by its count: this single opening time becomes 1, then 1, 0,
             // 1700003600. An untouched SEnterMarket is therefore just three zero counts.
             m.setMarketOpenTime = {{1, 0, 1700003600}};
             m.listMarketRecordRoleInfo = {Record(1700000100, 2, 3, 40, true)};
           }),
           Cat({Ints({2}), InfoBytes(3, 20, 15, 0, true), InfoBytes(3, 21, 16, 4, false), Ints({1}),
                Ints({1, 0, 1700003600}), Ints({1}), RecordBytes(1700000100, 2, 3, 40, true)})},
          {Make<SEnterMarket>([](SEnterMarket&) {}), Ints({0, 0, 0})},
          {Make<SMarketChanged>([](SMarketChanged& m) {
             // Decline is written as 3, the fourth integer of the body.
             m.marketInfo = Info(5, 100, 80, MarketInfo::Decline, true);
           }),
           InfoBytes(5, 100, 80, 3, true)},
          {Make<CMarketBuy>([](CMarketBuy& m) {
             m.marketCfgId = 5;
             m.amount = 2;
             m.price = 100;
           }),
           Ints({5, 2, 100})},
          // A refused purchase still carries a whole record.
          {Make<SMarketBuy>([](SMarketBuy& m) {
             m.marketCfgId = 5;
             m.amount = 2;
             // PriceChanged is 2 on the wire, so the body starts 5, 2, 2: id, amount, result.
             m.result = SMarketBuy::PriceChanged;
             m.MarketRecordRoleInfo = Record(1700000200, 2, 5, 200, true);
           }),
           Cat({Ints({5, 2, 2}), RecordBytes(1700000200, 2, 5, 200, true)})},
          {Make<CMarketSell>([](CMarketSell& m) {
             m.marketCfgId = 6;
             m.amount = 1;
             m.price = 70;
           }),
           Ints({6, 1, 70})},
          {Make<SMarketSell>([](SMarketSell& m) {
             m.marketCfgId = 6;
             m.amount = 1;
             // Success is 0, and the record that follows ends in a zero byte because this is a
             // sale.
             m.result = SMarketSell::Success;
             m.MarketRecordRoleInfo = Record(1700000300, 1, 6, 70, false);
           }),
           Cat({Ints({6, 1, 0}), RecordBytes(1700000300, 1, 6, 70, false)})},
          {Make<SEnterMarketMap>([](SEnterMarketMap& m) { m.result = SEnterMarketMap::InTeam; }),
           Ints({1})},
          {Make<SMarketOpened>([](SMarketOpened& m) { m.marketCfgId = 7; }), Ints({7})},
          {Make<SMarketClosed>([](SMarketClosed& m) { m.marketCfgId = 8; }), Ints({8})},
      });
  // These messages have no fields, so only the writing side is checked: the body must hold no
  // bytes at all.
  for (auto empty : std::vector<std::shared_ptr<Net::Message>>{
           std::make_shared<CEnterMarket>(), std::make_shared<CLeaveMarket>(),
           std::make_shared<CEnterMarketMap>(), std::make_shared<CLeaveMarketMap>(),
           std::make_shared<SLeaveMarket>(), std::make_shared<SLeaveMarketMap>(),
           std::make_shared<SMarketDayChanged>()}) {
    SCOPED_TRACE(empty->className());
    EXPECT_TRUE(Body(*empty).empty());
  }
  // A purchase answer cut inside its record stops the reading.
  EXPECT_ANY_THROW(Decode(reg, SMarketBuy::TYPE, Ints({5, 2, 0, 1700000200})));
}

}  // namespace market_msg_test
