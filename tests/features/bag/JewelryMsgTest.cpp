// The jewelry.msg family: every message's type id, exact layout and round trip, the empty
// bodies, and a short body failing the read.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "features/bag/JewelryMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace jewelry_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;

// Joins the parts in the order given and puts nothing between them, no count and no separator, so
// a caller writes every list count itself. An empty part adds nothing.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A drop.msg.DropInfo with only its copper set and no things given.
Bytes Drop(std::int32_t copper) {
  // The expected drop, written by hand: one zero byte, eight integers with the copper in fifth
  // place, a zero count for the empty list, then eleven zero integers. Drop(30) differs from
  // Drop(-5) in that fifth integer alone.
  return Cat({{0},
              Ints({0, 0, 0, 0, copper, 0, 0, 0}),
              Ints({0}),
              Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
}

// One piece with its six integers and its two gem lists.
jewelry::msg::JewelryInfo Piece(std::int32_t id, std::int32_t cfg, std::int32_t star) {
  // The values not taken as arguments are fixed here and repeated in PieceBytes(), so a change to
  // one of them has to be made in both.
  jewelry::msg::JewelryInfo p;
  p.instanceId = id;
  p.jewelryCfgId = cfg;
  p.quality = 50;
  p.star = star;
  p.beginDealTime = 1000;
  p.dealTimes = 2;
  // One gem here and none in the other list, so a single piece shows both a filled and an empty
  // list in its bytes.
  p.listNormalGemCfgId = {901};
  return p;
}
Bytes PieceBytes(std::int32_t id, std::int32_t cfg, std::int32_t star) {
  // The six integers come first, then 1 and 901 for the gem list holding one gem, then 0 for the
  // empty one. Piece(1, 700, 3) gives 1, 700, 50, 3, 1000, 2, 1, 901, 0.
  return Ints({id, cfg, 50, star, 1000, 2, 1, 901, 0});
}

// A filled message beside the type id and the bytes it must produce. The body is spelled out by
// hand and not taken from the message, so a changed field order fails the comparison.
struct Case {
  std::shared_ptr<Net::Message> msg;
  std::int32_t type;
  Bytes body;
};

// Tests both directions for each case: the message is written and compared with the body, then the
// body is read back through the registry and written once more.
TEST(JewelryMsgTest, EveryMessageHasItsIdAndLayoutAndTripsBack) {
  using namespace jewelry::msg;
  const auto reg = testsupport::Registry(&jewelry::msg::Register);
  const Case cases[] = {
      {Make<SJewelrys>([](SJewelrys& m) {
         // A list goes out as its count followed by its pieces in this order, and the second list
         // follows the first with a count of its own.
         m.setJewelryInfos = {Piece(1, 700, 3), Piece(2, 701, 0)};
         m.setEquipedJewelryInfos = {Piece(1, 700, 3)};
       }),
       0x4b00000,
       Cat({Ints({2}), PieceBytes(1, 700, 3), PieceBytes(2, 701, 0), Ints({1}),
            PieceBytes(1, 700, 3)})},
      {Make<SJewelrys>([](SJewelrys&) {}), 0x4b00000, Ints({0, 0})},
      {Make<SAddJewelry>([](SAddJewelry& m) { m.jewelryInfo = Piece(3, 702, 1); }), 0x4b00001,
       PieceBytes(3, 702, 1)},
      {Make<SAddJewelry>([](SAddJewelry&) {}), 0x4b00001, Ints({0, 0, 0, 0, 0, 0, 0, 0})},
      {Make<SReduceJewelry>([](SReduceJewelry& m) { m.instanceId = 3; }), 0x4b00002, Ints({3})},
      {Make<COneWear>([](COneWear& m) { m.jewelryType = 7; }), 0x4b00003, Ints({7})},
      {Make<SOneWear>([](SOneWear& m) {
         // Defeat is written as the integer 1, and the negative change shows that the sign
         // survives the trip.
         m.result = SOneWear::Defeat;
         m.diffcombat = -12;
       }),
       0x4b00004, Ints({1, -12})},
      {Make<CChangeJewelry>([](CChangeJewelry& m) {
         m.jewelryType = 8;
         m.instanceId = 2;
       }),
       0x4b00005, Ints({8, 2})},
      {Make<SChangeJewelry>([](SChangeJewelry& m) { m.diffcombat = 40; }), 0x4b00006, Ints({40})},
      {Make<CUnequipJewelry>([](CUnequipJewelry& m) { m.jewelryType = 9; }), 0x4b00007, Ints({9})},
      {Make<SUnequipJewelry>([](SUnequipJewelry& m) { m.diffcombat = -40; }), 0x4b00008,
       Ints({-40})},
      {Make<SChangeEquipedJewelry>(
           [](SChangeEquipedJewelry& m) { m.setEquipedJewelryInfos = {Piece(2, 701, 0)}; }),
       0x4b00009, Cat({Ints({1}), PieceBytes(2, 701, 0)})},
      {Make<SChangeEquipedJewelry>([](SChangeEquipedJewelry&) {}), 0x4b00009, Ints({0})},
      {Make<CUpLevelJewelry>([](CUpLevelJewelry& m) { m.instanceId = 2; }), 0x4b0000a, Ints({2})},
      {Make<SUpLevelJewelry>([](SUpLevelJewelry& m) {
         // The flag takes a single byte ahead of the integer, unlike the integer fields around it.
         m.isEquiped = true;
         m.jewelryCfgId = 711;
       }),
       0x4b0000b, Cat({{1}, Ints({711})})},
      {Make<CResolveJewelry>([](CResolveJewelry& m) {
         // A zero is still written and never skipped: the body is 0, 2, 8, and the three different
         // values would reveal two swapped fields.
         m.resolveType = 0;
         m.instanceId = 2;
         m.jewelryType = 8;
       }),
       0x4b0000c, Ints({0, 2, 8})},
      {Make<SResolveJewelry>([](SResolveJewelry& m) { m.dropInfo.mapDropInfo[1].copper = 30; }),
       0x4b0000d, Cat({Ints({1, 1}), Drop(30)})},
      {Make<SResolveJewelry>([](SResolveJewelry&) {}), 0x4b0000d, Ints({0})},
      {Make<CJewelryForge>([](CJewelryForge& m) { m.forgeId = 5; }), 0x4b0000e, Ints({5})},
      {Make<SJewelryForge>([](SJewelryForge& m) { m.dropInfo.copper = -5; }), 0x4b0000f, Drop(-5)},
      {Make<CEnterJewelryForge>([](CEnterJewelryForge&) {}), 0x4b00010, Bytes{}},
      {Make<SEnterJewelryForge>(
           [](SEnterJewelryForge& m) { m.result = SEnterJewelryForge::InTeam; }),
       0x4b00011, Ints({1})},
      {Make<CLeaveJewelryForge>([](CLeaveJewelryForge&) {}), 0x4b00012, Bytes{}},
      {Make<SLeaveJewelryForge>([](SLeaveJewelryForge&) {}), 0x4b00013, Bytes{}},
      {Make<CEnterIntensityJewelry>([](CEnterIntensityJewelry&) {}), 0x4b00014, Bytes{}},
      {Make<SEnterIntensityJewelry>(
           [](SEnterIntensityJewelry& m) { m.result = SEnterIntensityJewelry::InTeam; }),
       0x4b00015, Ints({1})},
      {Make<CLeaveIntensityJewelry>([](CLeaveIntensityJewelry&) {}), 0x4b00016, Bytes{}},
      {Make<SLeaveIntensityJewelry>([](SLeaveIntensityJewelry&) {}), 0x4b00017, Bytes{}},
      {Make<CIntensifyJewelry>([](CIntensifyJewelry& m) {
         m.jewelryType = 7;
         m.instanceId = 1;
         m.itemCfgId = 3001;
       }),
       0x4b00018, Ints({7, 1, 3001})},
      {Make<SIntensifyJewelry>([](SIntensifyJewelry& m) {
         // The answer starts with the star and then names the kind and the piece, whereas the
         // request above starts with the kind.
         m.star = 4;
         m.jewelryType = 7;
         m.instanceId = 1;
       }),
       0x4b00019, Ints({4, 7, 1})},
      {Make<SJewelryTaskFinish>([](SJewelryTaskFinish& m) { m.isFinish = true; }), 0x4b0001a,
       Bytes{1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(c.msg->getType(), c.type);
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.type, c.body);
    // An assertion that ends the test, because the next line dereferences the result.
    ASSERT_TRUE(back);
    // The message read back is judged by writing it again, so a field the read lost or misplaced
    // changes the bytes without comparing field by field.
    EXPECT_EQ(Body(*back), c.body);
  }
}

TEST(JewelryMsgTest, TheFamilyRegistersItsTwentySevenMessages) {
  const auto reg = testsupport::Registry(&jewelry::msg::Register);
  // The ids run from 0x4b00000 to 0x4b0001a, and 0x1a + 1 is 27. The count together with the loop
  // rules out both a gap and an extra id; a new message needs both bounds changed.
  EXPECT_EQ(reg.Count(), 27u);
  for (std::int32_t t = 0x4b00000; t <= 0x4b0001a; ++t) EXPECT_TRUE(reg.Contains(t)) << t;
}

TEST(JewelryMsgTest, AShortBodyFailsTheRead) {
  using namespace jewelry::msg;
  const auto reg = testsupport::Registry(&jewelry::msg::Register);
  // A set announcing two pieces with one piece's bytes, a piece cut inside its gem list, and
  // a three-field request with two.
  EXPECT_ANY_THROW(Decode(reg, SJewelrys::TYPE, Cat({Ints({2}), PieceBytes(1, 700, 3)})));
  // Six integers are complete (3, 702, 50, 1, 0, 0), then the gem list announces two gems and
  // holds only 901.
  EXPECT_ANY_THROW(Decode(reg, SAddJewelry::TYPE, Ints({3, 702, 50, 1, 0, 0, 2, 901})));
  // The star and the kind are there, and the read runs out at the instance id.
  EXPECT_ANY_THROW(Decode(reg, SIntensifyJewelry::TYPE, Ints({4, 7})));
}

}  // namespace

}  // namespace jewelry_msg_test
