// The item.msg and equipment.msg families: every message's type id, exact layout and round
// trip, the empty bodies, and a repeated map key or a short body failing the read.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "features/bag/BagProvider.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/ItemMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace item_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Cat;
using testsupport::Decode;
using testsupport::Ints;

// A drop.msg.DropInfo with only its copper set and no things given.
Bytes Drop(std::int32_t copper) {
  // The copper is the fifth of the first eight numbers. The flag byte before them is a single
  // byte, so it is joined as raw bytes and not through Ints.
  return Cat({{0},
              Ints({0, 0, 0, 0, copper, 0, 0, 0}),
              Ints({0}),
              Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
}

// The type and body are written out by hand in each row, so a change to a message's own id or
// field order cannot quietly change the expectation with it.
struct Case {
  std::shared_ptr<Net::Message> msg;
  std::int32_t type;
  Bytes body;
};

// Each message is tested both ways: the filled object must give the expected bytes, and those
// bytes, read through the registry, must give the same bytes again. Comparing bytes spares an
// equality operator for every message type.
void Check(std::initializer_list<Case> cases) {
  const auto reg = testsupport::Registry(&bag::RegisterItemMessages);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(c.msg->getType(), c.type);
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.type, c.body);
    // ASSERT returns from this function, so a message that cannot be decoded also ends the cases
    // after it.
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
}

TEST(ItemMsgTest, EveryItemMessageHasItsIdAndLayoutAndTripsBack) {
  using namespace item::msg;
  using testsupport::Make;
  Check({
      {Make<SItems>([](SItems& m) {
         // The items are a map, so the body starts with the count 2 and then goes by ascending
         // key: 7 comes before 101 although it is written second.
         m.items = {{101, 5}, {7, 0}};
       }),
       0x600000, Ints({2, 7, 0, 101, 5})},
      {Make<SItems>([](SItems&) {}), 0x600000, Ints({0})},
      {Make<SItemChanged>([](SItemChanged& m) {
         m.itemId = 101;
         // Zero is a real count on the wire and is written in full, since a change to 0 is how an
         // item runs out.
         m.num = 0;
       }),
       0x600001, Ints({101, 0})},
      {Make<CUseItem>([](CUseItem& m) {
         m.itemId = 101;
         m.useNum = 3;
       }),
       0x600002, Ints({101, 3})},
      {Make<SUseItem>([](SUseItem& m) {
         m.itemId = 101;
         m.useNum = 1;
         m.dropInfo.copper = 250;
         // The task id follows the whole drop record, so any change to the drop's length would
         // shift it.
         m.acceptedTaskCfgId = 9001;
       }),
       0x600003, Cat({Ints({101, 1}), Drop(250), Ints({9001})})},
      {Make<CCompose>([](CCompose& m) {
         m.formulaId = 40;
         m.selectnum = 5;
       }),
       0x600004, Ints({40, 5})},
      {Make<SCompose>([](SCompose& m) {
         m.result = SCompose::TimeOut;
         m.formulaId = 40;
       }),
       0x600005, Ints({1, 40})},
      {Make<SFormula>([](SFormula& m) {
         // The end time of -1 checks that times keep their sign both ways.
         m.formulaSet = {{40, 100, 200}, {41, 0, -1}};
       }),
       0x600006, Ints({2, 40, 100, 200, 41, 0, -1})},
      {Make<SFormula>([](SFormula&) {}), 0x600006, Ints({0})},
      {Make<SFormulaAddOrDelete>([](SFormulaAddOrDelete& m) {
         // The flag takes one byte and not a full number, so the formula's three numbers start
         // right after it.
         m.isAdd = true;
         m.oneFormula = {40, 1, 2};
       }),
       0x600007, Cat({{1}, Ints({40, 1, 2})})},
  });
  // The mounts' record: two int32 in this order.
  MsgItemInfo info{7, 3};
  // Marshalled alone, a record has no count and no type id in front, which is what lets other
  // messages embed it.
  Share::Octets o;
  Share::marshal(o, info);
  EXPECT_EQ(o.toVector(), Ints({7, 3}));
}

TEST(ItemMsgTest, EveryEquipmentMessageHasItsIdAndLayoutAndTripsBack) {
  using namespace equipment::msg;
  using testsupport::Make;
  Check({
      {Make<SEquipments>([](SEquipments& m) {
         // Two pieces of three numbers come first under the count 2. Then one slot follows: 11, 3,
         // a list of two (901, 902) and an empty list, which still writes its 0.
         m.setEquipmentInfos = {{11, 500, 70}, {12, 501, 80}};
         m.setEquipedEquipmentInfos = {{11, 3, {901, 902}, {}}};
       }),
       0x800000, Ints({2, 11, 500, 70, 12, 501, 80, 1, 11, 3, 2, 901, 902, 0})},
      // Both sets empty; and a slot whose advanced list is filled, told twice (a set on the
      // wire keeps equal records as two entries).
      {Make<SEquipments>([](SEquipments&) {}), 0x800000, Ints({0, 0})},
      {Make<SEquipments>([](SEquipments& m) {
         m.setEquipedEquipmentInfos = {{11, 0, {}, {904, 905}}, {11, 0, {}, {904, 905}}};
       }),
       0x800000, Ints({0, 2, 11, 0, 0, 2, 904, 905, 11, 0, 0, 2, 904, 905})},
      {Make<SGems>([](SGems&) {}), 0x800001, Ints({0})},
      {Make<SGems>([](SGems& m) {
         m.gems = {{901, 4}};
       }),
       0x800001, Ints({1, 901, 4})},
      {Make<SGemChanged>([](SGemChanged& m) {
         m.gemId = 901;
         m.num = 0;
       }),
       0x800002, Ints({901, 0})},
      {Make<SAddEquipment>([](SAddEquipment& m) {
         m.equipmentInfo = {13, 502, 90};
       }),
       0x800003, Ints({13, 502, 90})},
      {Make<CWearEquipment>([](CWearEquipment& m) { m.instanceId = 13; }), 0x800004, Ints({13})},
      {Make<SWearEquipment>([](SWearEquipment& m) { m.instanceId = 13; }), 0x800005, Ints({13})},
      {Make<CSellEquipment>([](CSellEquipment& m) { m.instanceId = 12; }), 0x800006, Ints({12})},
      {Make<SSellEquipment>([](SSellEquipment& m) {
         m.instanceId = 12;
         m.dropInfo.copper = 30;
       }),
       0x800007, Cat({Ints({12}), Drop(30)})},
      {Make<CSellAllEquipmentInBag>([](CSellAllEquipmentInBag&) {}), 0x800008, Bytes{}},
      {Make<SSellAllEquipmentInBag>([](SSellAllEquipmentInBag& m) {
         // The sold ids and the drops each have their own count: 2, 12, 13 for the ids, then 1
         // ahead of the single drop. The two lists need not be of equal length.
         m.soldIds = {12, 13};
         m.dropInfoList.resize(1);
         m.dropInfoList[0].copper = -1;
       }),
       0x800009, Cat({Ints({2, 12, 13, 1}), Drop(-1)})},
      {Make<CUpgradeEquipment>([](CUpgradeEquipment& m) {
         m.equipmentType = 1;
         m.itemCfgId = 300;
       }),
       0x80000a, Ints({1, 300})},
      {Make<SUpgradeEquipment>([](SUpgradeEquipment& m) {
         m.equipmentType = 1;
         m.star = 4;
       }),
       0x80000b, Ints({1, 4})},
      {Make<CEmbedGem>([](CEmbedGem& m) { m.gemCfgId = 901; }), 0x80000c, Ints({901})},
      {Make<SEmbedGem>([](SEmbedGem& m) {
         m.gemCfgId = 901;
         m.isEmbededInEmptySlot = true;
         m.listGemCfgId = {901, 903};
       }),
       0x80000d, Cat({Ints({901}), {1}, Ints({2, 901, 903})})},
      {Make<SEmbedGem>([](SEmbedGem& m) {
         // The flag is left unset here and must be written as 0, so together with the case above
         // both values of the byte are covered.
         m.gemCfgId = 904;
         m.listGemCfgId = {905};
       }),
       0x80000d, Cat({Ints({904}), {0}, Ints({1, 905})})},
      {Make<CEnterUpgradeEquipment>([](CEnterUpgradeEquipment&) {}), 0x80000e, Bytes{}},
      {Make<SEnterUpgradeEquipment>(
           [](SEnterUpgradeEquipment& m) { m.result = SEnterUpgradeEquipment::InTeam; }),
       0x80000f, Ints({1})},
      {Make<SEnterUpgradeEquipment>(
           [](SEnterUpgradeEquipment& m) { m.result = SEnterUpgradeEquipment::Success; }),
       0x80000f, Ints({0})},
      {Make<CLeaveUpgradeEquipment>([](CLeaveUpgradeEquipment&) {}), 0x800010, Bytes{}},
      {Make<SLeaveUpgradeEquipment>([](SLeaveUpgradeEquipment&) {}), 0x800011, Bytes{}},
      {Make<CAutoChangeEquipment>([](CAutoChangeEquipment&) {}), 0x800012, Bytes{}},
      {Make<SAutoChangeEquipment>([](SAutoChangeEquipment& m) {
         // The ids keep the order in which they were filled in, 14 before 12, despite the name; a
         // sorted container would give other bytes.
         m.setInstanceId = {14, 12};
       }),
       0x800013, Ints({2, 14, 12})},
      {Make<SAutoChangeEquipment>([](SAutoChangeEquipment&) {}), 0x800013, Ints({0})},
  });
  // The records alone: their fields inline, in order.
  Share::Octets piece, slot;
  Share::marshal(piece, EquipmentInfo{5, 40101, 9});
  EXPECT_EQ(piece.toVector(), Ints({5, 40101, 9}));
  Share::marshal(slot, EquipedEquipmentInfo{5, 2, {901}, {904, 905}});
  EXPECT_EQ(slot.toVector(), Ints({5, 2, 1, 901, 2, 904, 905}));
}

// The ranges hold 8 and 20 ids. The total of 28 together with every id being present leaves no
// room for a stray registration, so a new message must raise the total and extend its range.
TEST(ItemMsgTest, TheTwoFamiliesRegisterTheirTwentyEightMessages) {
  const auto reg = testsupport::Registry(&bag::RegisterItemMessages);
  EXPECT_EQ(reg.Count(), 28u);
  for (std::int32_t t = 0x600000; t <= 0x600007; ++t) EXPECT_TRUE(reg.Contains(t)) << t;
  for (std::int32_t t = 0x800000; t <= 0x800013; ++t) EXPECT_TRUE(reg.Contains(t)) << t;
}

TEST(ItemMsgTest, ARepeatedKeyOrAShortBodyFailsTheRead) {
  const auto reg = testsupport::Registry(&bag::RegisterItemMessages);
  // The count says two entries and both have key 7. The read must fail instead of letting one
  // value replace the other.
  EXPECT_ANY_THROW(Decode(reg, item::msg::SItems::TYPE, Ints({2, 7, 1, 7, 2})));
  EXPECT_ANY_THROW(Decode(reg, equipment::msg::SGems::TYPE, Ints({2, 901, 1, 901, 2})));
  EXPECT_ANY_THROW(Decode(reg, item::msg::SItemChanged::TYPE, Ints({101})));
  // Two formulas are announced but only one follows, so the read has to stop at the end of the
  // body and may not return a half-filled set.
  EXPECT_ANY_THROW(Decode(reg, item::msg::SFormula::TYPE, Ints({2, 40, 1, 2})));
  // The single record ends after two of its three numbers, which tests a cut inside a record and
  // not between two.
  EXPECT_ANY_THROW(Decode(reg, equipment::msg::SEquipments::TYPE, Ints({1, 11, 500})));
}

}  // namespace

}  // namespace item_msg_test
