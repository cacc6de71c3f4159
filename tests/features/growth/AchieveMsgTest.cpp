// The achieve.msg family: every message's type id, exact layout and round trip, the record
// with its collection, the reward reply with its drop record, and malformed bodies failing.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "features/growth/AchieveMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace achieve_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using namespace achieve::msg;

// Expected message bodies are spelled out byte by byte with Cat, Long, Bool and the shared Ints,
// then compared with what the messages write. The same bytes are decoded through a registry filled
// by the family's Register and written again, so reading and writing are both held to one layout.
// Suit and kSuitBytes are the same record as an object and as bytes and must change together.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Eight bytes, lowest first: 5000000000 is 0x12A05F200 and gives 00 F2 05 2A 01 00 00 00. The
// unsigned copy keeps the shifts free of sign extension.
Bytes Long(std::int64_t v) {
  Bytes out;
  const auto u = static_cast<std::uint64_t>(v);
  for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
  return out;
}

Bytes Bool(bool b) {
  return Bytes{static_cast<std::uint8_t>(b ? 1 : 0)};
}

// Achievement 30 of a suit: progress 2, finished, not rewarded, pieces 7 and 9 gathered.
AchieveInfo Suit() {
  AchieveInfo a;
  a.achieveCfgId = 30;
  a.progress = 2;
  a.finished = true;
  // Given as 9, 7 on purpose: the collection is an ordered set, so the bytes carry 7 before 9.
  a.collection = {9, 7};
  return a;
}

// The order is id, progress, finished, rewarded, piece count, pieces. The two flags differ, so
// swapping them would show.
const Bytes kSuitBytes =
    Cat({Ints({30}), Long(2), Bool(true), Bool(false), Ints({2}), Long(7), Long(9)});

TEST(AchieveMsgTest, EveryMessageHasItsIdLayoutAndRoundTrip) {
  const auto reg = testsupport::Registry(&achieve::msg::Register);
  // The flags are the reverse of those in Suit and the collection is empty, which still writes a
  // count of 0.
  AchieveInfo plain;
  plain.achieveCfgId = 4;
  plain.progress = 5000000000LL;  // past 32 bits
  plain.rewarded = true;
  const Bytes plainBytes = Cat({Ints({4}), Long(5000000000LL), Bool(false), Bool(true), Ints({0})});
  drop::msg::DropInfo drop;
  drop.copper = 300;
  drop.setDropDetailInfo = {{1, 77, 0, 2}};
  // The drop record's bytes are taken from an encoded reply, not spelled out here. The reply
  // starts with its four-byte id, which is cut off so that the case below can put its own id 30 in
  // front.
  Bytes dropBytes =
      Body(*testsupport::Make<SAchieveGetReward>([&](SAchieveGetReward& m) { m.dropInfo = drop; }));
  dropBytes.erase(dropBytes.begin(), dropBytes.begin() + 4);  // the id before it
  struct Case {
    std::shared_ptr<Net::Message> msg;
    std::int32_t type;
    Bytes body;
  };
  const Case cases[] = {
      {testsupport::Make<SAchieves>([&](SAchieves& m) {
         m.setAchieveInfo = {Suit(), plain};
       }),
       0x2700000, Cat({Ints({2}), kSuitBytes, plainBytes})},
      {testsupport::Make<SAchieveProgressChanged>(
           [](SAchieveProgressChanged& m) { m.achieveInfo = Suit(); }),
       0x2700001, kSuitBytes},
      {testsupport::Make<SAchieveFinished>([](SAchieveFinished& m) { m.achieveCfgId = 12; }),
       0x2700002, Ints({12})},
      {testsupport::Make<SAddAchieve>([&](SAddAchieve& m) { m.achieveInfo = plain; }), 0x2700003,
       plainBytes},
      {testsupport::Make<SRemoveAchieve>([](SRemoveAchieve& m) { m.achieveCfgId = -3; }), 0x2700004,
       Ints({-3})},
      {testsupport::Make<CAchieveGetReward>([](CAchieveGetReward& m) { m.achieveCfgId = 30; }),
       0x2700005, Ints({30})},
      {testsupport::Make<SAchieveGetReward>([&](SAchieveGetReward& m) {
         m.achieveCfgId = 30;
         m.dropInfo = drop;
       }),
       0x2700006, Cat({Ints({30}), dropBytes})},
  };
  // The records are compared as bytes, so a field lost in reading shows up when the decoded
  // message is written again. A null result ends the test before it is dereferenced.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(c.msg->getType(), c.type);
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.type, c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
}

TEST(AchieveMsgTest, TheListKeepsTwoRecordsOfOneIdAndTheCollectionItsPieces) {
  const auto reg = testsupport::Registry(&achieve::msg::Register);
  // The same record twice: the message keeps both in order, and dropping repeats is left to
  // AchieveMgr, which keeps the later one.
  const Bytes body = Cat({Ints({2}), kSuitBytes, kSuitBytes});
  auto back = std::static_pointer_cast<SAchieves>(Decode(reg, SAchieves::TYPE, body));
  ASSERT_EQ(back->setAchieveInfo.size(), 2u);
  EXPECT_EQ(back->setAchieveInfo[1].achieveCfgId, 30);
  EXPECT_EQ(back->setAchieveInfo[1].collection, (std::set<std::int64_t>{7, 9}));
  // The casts are unchecked, so each relies on Decode being given the TYPE of the class it casts
  // to.
  auto reward = std::static_pointer_cast<SAchieveGetReward>(
      Decode(reg, SAchieveGetReward::TYPE,
             Body(*testsupport::Make<SAchieveGetReward>([](SAchieveGetReward& m) {
               m.achieveCfgId = 8;
               m.dropInfo.gold = 12;
             }))));
  EXPECT_EQ(reward->achieveCfgId, 8);
  EXPECT_EQ(reward->dropInfo.gold, 12);
}

TEST(AchieveMsgTest, MalformedBodiesFailTheRead) {
  const auto reg = testsupport::Registry(&achieve::msg::Register);
  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // Without its last byte, the second piece has seven of its eight bytes, so the read fails only
  // at the very end of the record.
  Bytes cut = kSuitBytes;
  cut.pop_back();
  // The counts promise more than follows: 3 records with one present, and 1000 pieces with none.
  // The short id has two of its four bytes, and the reward ends right after its id.
  const Case cases[] = {
      {"a record cut short", SAchieveProgressChanged::TYPE, cut},
      {"a list count past the bytes", SAchieves::TYPE, Cat({Ints({3}), kSuitBytes})},
      {"a collection count past the bytes", SAddAchieve::TYPE,
       Cat({Ints({1}), Long(0), Bool(false), Bool(false), Ints({1000})})},
      {"an id cut short", SAchieveFinished::TYPE, Bytes{1, 0}},
      {"a reward without its drop", SAchieveGetReward::TYPE, Ints({30})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Any exception type passes; what matters is that a bad body does not come back as a
    // half-filled message.
    EXPECT_ANY_THROW(Decode(reg, c.type, c.body));
  }
}

}  // namespace

}  // namespace achieve_msg_test
