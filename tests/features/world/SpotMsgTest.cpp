/*
 * Pins down the bytes of the spot message family: which ids are registered, what each message
 * writes, and how broken bodies behave when read. A filled message becomes bytes through Body, and
 * Decode turns bytes back into a message by looking up its type id in the registry from Families.
 * The round trip shows that reading mirrors writing, but a field order wrong on both sides would
 * pass it, so the layout test compares against bodies built by hand. The last test feeds shortened
 * or miscounted bodies to the same Decode path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "features/world/SpotMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace spot_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;
using namespace spot::msg;

// Returns a new registry holding just this family, so Count can be compared with 11 and the
// deliberate duplicate registration stays inside its own test.
Net::MessageRegistry Families() {
  return testsupport::Registry(&spot::msg::Register);
}

// Gives v as four bytes, lowest first: 6 becomes 06 00 00 00 and -2 becomes FE FF FF FF. Going
// through unsigned keeps the bit pattern of negative values.
Bytes Int(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
          static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

}  // namespace

TEST(SpotMsgTest, TheFamilyRegistersElevenIdsWithoutGaps) {
  Net::MessageRegistry reg = Families();
  for (std::int32_t i = 0; i < 11; ++i) EXPECT_TRUE(reg.Contains(0x1200000 + i)) << i;
  // This is the first id after the range. Together with the count of 11 it shows that nothing is
  // registered outside the ids checked above.
  EXPECT_FALSE(reg.Contains(0x120000B));
  EXPECT_EQ(reg.Count(), 11u);
  EXPECT_EQ(reg.Create(SFailedInTreasureBattle::TYPE)->className(),
            "spot::msg::SFailedInTreasureBattle");
  EXPECT_EQ(reg.Create(SSpots::TYPE)->className(), "spot::msg::SSpots");
  // Registering the family twice is a duplicate type id.
  EXPECT_ANY_THROW(spot::msg::Register(reg));
}

// Every message survives a trip through the codec, and the trip carries each field.
TEST(SpotMsgTest, MessagesRoundTripThroughTheCodec) {
  Net::MessageRegistry reg = Families();
  // The order matters in one place: index 9 is decoded again below and cast to SSpotGetTreasure,
  // and that static cast would not notice another type.
  const std::vector<std::shared_ptr<Net::Message>> samples = {
      Make<SSpots>([](SSpots& m) {
        m.mapCfgId = 3;
        m.spotCfgId2DecoId = {{5, -1}, {6, 42}};
        m.setGotTreasureSpotCfgId = {6, 9};
      }),
      Make<STeleportSpots>([](STeleportSpots& m) {
        m.setSpotCfgId = {1, 2, 3};
      }),
      Make<SAddSpot>([](SAddSpot& m) { m.spotCfgId = 7; }),
      Make<SRemoveSpot>([](SRemoveSpot& m) { m.spotCfgId = 8; }),
      Make<CStartSpotBattle>([](CStartSpotBattle& m) { m.spotCfgId = 9; }),
      Make<SStartSpotBattle>([](SStartSpotBattle& m) { m.spotCfgId = 9, m.result = 3; }),
      Make<CSpotTreeBattle>(
          [](CSpotTreeBattle& m) { m.spotCfgId = 1, m.rootCfgId = 2, m.childCfgId = 3; }),
      Make<SSpotTreeBattle>([](SSpotTreeBattle& m) {
        m.spotCfgId = 1, m.rootCfgId = 2, m.childCfgId = 3, m.result = 1;
      }),
      Make<CSpotGetTreasure>([](CSpotGetTreasure& m) { m.spotCfgId = 11; }),
      Make<SSpotGetTreasure>([](SSpotGetTreasure& m) {
        m.spotCfgId = 11;
        m.dropInfo.silver = 500;
        // The instance id needs more than 32 bits; a codec that kept only the low 32 would bring
        // back 1.
        m.dropInfo.setDropDetailInfo.push_back({2, 300, 0x100000001, 4});
        m.result = 2;
      }),
      Make<SFailedInTreasureBattle>([](SFailedInTreasureBattle& m) { m.spotCfgId = 12; }),
  };
  // A message added to the family without a sample here fails at this line.
  ASSERT_EQ(samples.size(), reg.Count());
  for (const auto& sent : samples) {
    SCOPED_TRACE(sent->className());
    const Bytes body = Body(*sent);
    EXPECT_NE(body, Body(*sent->create())) << "the sample leaves every field at its default";
    auto back = Decode(reg, sent->getType(), body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), sent->className());
    // Encoding the decoded copy again compares all written fields at once, without an equality
    // operator on the messages.
    EXPECT_EQ(Body(*back), body);
  }
  // The reward record is read in place, inline between the spot and the result.
  auto treasure = std::static_pointer_cast<SSpotGetTreasure>(
      Decode(reg, SSpotGetTreasure::TYPE, Body(*samples[9])));
  EXPECT_EQ(treasure->dropInfo.silver, 500);
  ASSERT_EQ(treasure->dropInfo.setDropDetailInfo.size(), 1u);
  EXPECT_EQ(treasure->dropInfo.setDropDetailInfo[0].instanceId, 0x100000001);
  // The sample stored the plain number 2, so this also ties TeamMember to that value on the wire.
  EXPECT_EQ(treasure->result, SSpotGetTreasure::TeamMember);
}

TEST(SpotMsgTest, WireLayoutIsExact) {
  SSpots spots;
  spots.mapCfgId = 1;
  spots.spotCfgId2DecoId = {{5, -1}, {6, 0x0102}};
  spots.setGotTreasureSpotCfgId = {7};
  // The map id, the map as a count and key-value pairs, the set as a count and items.
  EXPECT_EQ(Body(spots), Ints({1, 2, 5, -1, 6, 0x0102, 1, 7}));
  // A new list is empty: it is filled in place by the read.
  EXPECT_EQ(Body(SSpots()), Ints({0, 0, 0}));

  STeleportSpots teleports;
  // Assigned as 4, 3 but expected as 3, 4: the items go out in ascending order, whatever order
  // they were given in.
  teleports.setSpotCfgId = {4, 3};
  EXPECT_EQ(Body(teleports), Ints({2, 3, 4}));

  struct Case {
    const char* what;
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  // Messages with several fields use a different number for each, so two swapped fields change the
  // body and fail.
  const std::vector<Case> cases = {
      {"add", Make<SAddSpot>([](SAddSpot& m) { m.spotCfgId = 0x01020304; }), Ints({0x01020304})},
      {"remove", Make<SRemoveSpot>([](SRemoveSpot& m) { m.spotCfgId = -2; }), Ints({-2})},
      {"start", Make<CStartSpotBattle>([](CStartSpotBattle& m) { m.spotCfgId = 5; }), Ints({5})},
      {"started",
       Make<SStartSpotBattle>([](SStartSpotBattle& m) { m.spotCfgId = 5, m.result = 2; }),
       Ints({5, 2})},
      {"tree", Make<CSpotTreeBattle>([](CSpotTreeBattle& m) {
         m.spotCfgId = 1, m.rootCfgId = 2, m.childCfgId = 3;
       }),
       Ints({1, 2, 3})},
      {"tree reply", Make<SSpotTreeBattle>([](SSpotTreeBattle& m) {
         m.spotCfgId = 1, m.rootCfgId = 2, m.childCfgId = 3, m.result = 4;
       }),
       Ints({1, 2, 3, 4})},
      {"treasure", Make<CSpotGetTreasure>([](CSpotGetTreasure& m) { m.spotCfgId = 6; }), Ints({6})},
      {"lost", Make<SFailedInTreasureBattle>([](SFailedInTreasureBattle& m) { m.spotCfgId = 8; }),
       Ints({8})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Body(*c.msg), c.body);
  }

  // The treasure's reply: the spot, the reward record inline (a bool, eight amounts, the list of
  // things given, eleven amounts), then the result.
  SSpotGetTreasure got;
  got.spotCfgId = 6;
  got.dropInfo.doubled = true;
  got.dropInfo.exp = 9;
  got.result = 1;
  Bytes expected = Int(6);
  // The bool takes a single byte, which is why this body is joined from pieces instead of written
  // as one Ints call.
  expected.push_back(1);
  // Twenty values: eight amounts with exp as the seventh, a zero count for the empty list, then
  // eleven amounts. The whole body is 4 + 1 + 80 + 4 = 89 bytes.
  const Bytes amounts = Ints({0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  expected.insert(expected.end(), amounts.begin(), amounts.end());
  const Bytes result = Int(1);
  expected.insert(expected.end(), result.begin(), result.end());
  EXPECT_EQ(Body(got), expected);
}

// A body that ends early or whose counts run past its end makes the codec raise, so that the
// network layer logs it and no handler runs.
TEST(SpotMsgTest, MalformedBodiesRaise) {
  Net::MessageRegistry reg = Families();
  SSpotGetTreasure treasure;
  treasure.dropInfo.gold = 3;
  Bytes noResult = Body(treasure);
  // The result comes last and takes four bytes, so the reward record stays whole and only the
  // final read runs out of data.
  noResult.resize(noResult.size() - 4);

  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // Each entry names Case because a braced list in a range-for must have one deducible element
  // type. In the map count case two pairs are announced but only 5, -1 follows, so the second pair
  // has no bytes.
  for (const Case& c : {
           Case{"empty add", SAddSpot::TYPE, Bytes{}},
           Case{"half an id", SRemoveSpot::TYPE, Bytes{1, 0}},
           Case{"spot list without its treasures", SSpots::TYPE, Ints({1, 1, 5, -1})},
           Case{"map count past the end", SSpots::TYPE, Ints({1, 2, 5, -1})},
           Case{"huge set count", STeleportSpots::TYPE, Ints({0x7FFFFFFF, 1})},
           Case{"result missing", SStartSpotBattle::TYPE, Ints({5})},
           Case{"tree reply cut", SSpotTreeBattle::TYPE, Ints({1, 2, 3})},
           Case{"reward without result", SSpotGetTreasure::TYPE, noResult},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_ANY_THROW(Decode(reg, c.type, c.body));
  }
  // A count below zero reads no entries.
  auto none =
      std::static_pointer_cast<STeleportSpots>(Decode(reg, STeleportSpots::TYPE, Ints({-1})));
  // Unlike the huge count above, -1 raises nothing and yields an empty set.
  EXPECT_TRUE(none->setSpotCfgId.empty());
}

}  // namespace spot_msg_test
