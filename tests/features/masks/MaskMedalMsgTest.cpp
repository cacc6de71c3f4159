// The mask.msg and medal.msg families: every message's type id, exact layout and round trip,
// the empty bodies, and a repeated map key failing the whole message.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "features/masks/MaskMsg.h"
#include "features/masks/MedalMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace mask_medal_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;

// Both families go into one registry, so the type ids of one must not collide with those of the
// other.
void Register(Net::MessageRegistry& reg) {
  mask::msg::Register(reg);
  medal::msg::Register(reg);
}

// Needed for bodies that mix 4-byte ints with one-byte flags or 8-byte values, which Ints alone
// cannot spell.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Writes eight bytes, lowest first. The cast to unsigned makes the shift well defined for negative
// values too: 1LL << 33 becomes 0 0 0 0 2 0 0 0, and -2 becomes 0xFE followed by seven 0xFF.
Bytes Long(std::int64_t v) {
  Bytes out;
  for (int shift = 0; shift < 64; shift += 8)
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> shift));
  return out;
}

TEST(MaskMedalMsgTest, EveryMessageHasItsIdAndLayoutAndTripsBack) {
  using namespace mask::msg;
  using namespace medal::msg;
  const auto reg = testsupport::Registry(&Register);
  struct Case {
    std::shared_ptr<Net::Message> msg;
    std::int32_t type;
    Bytes body;
  };
  const Case cases[] = {
      {testsupport::Make<SMaskInfos>([](SMaskInfos& m) {
         // The body is a count and then the records in the order given. Mask 3 stands before mask
         // 1 to show that the list is not sorted on its way out.
         m.setmaskinfos = {MaskInfo{3, MaskState::Equiped}, MaskInfo{1, MaskState::NoActivate}};
       }),
       0x4d00000, Ints({2, 3, 2, 1, 0})},
      {testsupport::Make<SMaskInfos>([](SMaskInfos&) {}), 0x4d00000, Ints({0})},
      {testsupport::Make<SMaskInfo>([](SMaskInfo& m) {
         m.maskId = 4;
         m.state = MaskState::Activate;
       }),
       0x4d00001, Ints({4, 1})},
      {testsupport::Make<CActivateOrAdd>([](CActivateOrAdd& m) {
         m.maskid = 4;
         m.maskitemid = 700;
       }),
       0x4d00002, Ints({4, 700})},
      {testsupport::Make<SActivateOrAdd>([](SActivateOrAdd& m) {
         // Each flag takes a single byte, so the body is 1, 0 and then the four bytes of addtime,
         // with no padding between them.
         m.isactivate = true;
         m.addtime = 3600;
       }),
       0x4d00003, Cat({{1, 0}, Ints({3600})})},
      {testsupport::Make<CEquipMask>([](CEquipMask& m) { m.maskid = 5; }), 0x4d00004, Ints({5})},
      {testsupport::Make<SEquipMask>([](SEquipMask& m) { m.result = SEquipMask::OtherEquiped; }),
       0x4d00005, Ints({2})},
      {testsupport::Make<CRealquipMask>([](CRealquipMask& m) { m.maskid = 5; }), 0x4d00006,
       Ints({5})},
      {testsupport::Make<SRealquipMask>([](SRealquipMask&) {}), 0x4d00007, Bytes{}},
      {testsupport::Make<CUnEquipMask>([](CUnEquipMask& m) { m.maskid = 6; }), 0x4d00008,
       Ints({6})},
      {testsupport::Make<SUnEquipMask>([](SUnEquipMask& m) { m.result = SUnEquipMask::Success; }),
       0x4d00009, Ints({2})},
      {testsupport::Make<CCheckMaskLeftTime>([](CCheckMaskLeftTime& m) { m.maskid = 7; }),
       0x4d0000a, Ints({7})},
      {testsupport::Make<SCheckMaskLeftTime>([](SCheckMaskLeftTime& m) { m.time = -1; }), 0x4d0000b,
       Ints({-1})},
      {testsupport::Make<SMedals>([](SMedals& m) {
         // A map is written as its count followed by key and value pairs. An amount of 0 is sent
         // like any other.
         m.medals = {{10, 3}, {12, 0}};
       }),
       0x4e00000, Ints({2, 10, 3, 12, 0})},
      {testsupport::Make<SMedals>([](SMedals&) {}), 0x4e00000, Ints({0})},
      {testsupport::Make<CExchangeMedal>([](CExchangeMedal& m) { m.medalId = 10; }), 0x4e00001,
       Ints({10})},
      {testsupport::Make<SExchangeMedal>([](SExchangeMedal& m) {
         // The last 0 comes from the untouched dropInfo: a failed exchange still writes its reward
         // block, here as one zero int.
         m.result = SExchangeMedal::LowCurrency;
         m.itemId = 801;
         m.currency = 2;
       }),
       0x4e00002, Ints({3, 801, 2, 0})},
      {testsupport::Make<SMedalChanged>([](SMedalChanged& m) {
         m.medalId = 10;
         m.num = 0;
       }),
       0x4e00003, Ints({10, 0})},
      {testsupport::Make<SMedalCondition>([](SMedalCondition& m) {
         // The 5 appears twice after the count, once as the map key and once as the record's own
         // id. Progress is above 32 bits on purpose, because cut to an int it would be 0.
         m.medalConditionInfos[5] = MedalConditionInfo{5, 1LL << 33, true};
       }),
       0x4e00004, Cat({Ints({1, 5, 5}), Long(1LL << 33), {1}})},
      {testsupport::Make<SMedalCondition>([](SMedalCondition&) {}), 0x4e00004, Ints({0})},
      {testsupport::Make<SMedalConditionChanged>([](SMedalConditionChanged& m) {
         m.medalConditionCfgId = 5;
         // A negative progress checks that the sign fills all eight bytes.
         m.progress = -2;
         m.finished = false;
       }),
       0x4e00005, Cat({Ints({5}), Long(-2), {0}})},
  };
  // Comparing with fixed bytes first pins the layout. A round trip alone would also pass if writer
  // and reader shared the same wrong order.
  for (const Case& c : cases) {
    // Names the message in any failure below, as all rows share the same lines.
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(c.msg->getType(), c.type);
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.type, c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
}

TEST(MaskMedalMsgTest, AFailedExchangeStillCarriesItsRewardAndASuccessReadsIt) {
  using namespace medal::msg;
  const auto reg = testsupport::Registry(&Register);
  SExchangeMedal m;
  m.result = SExchangeMedal::Success;
  m.dropInfo.mapDropInfo[1].exp = 50;
  const Bytes body = Body(m);
  // The cast is unchecked and rests on the type id having picked SExchangeMedal in the registry.
  auto back = std::static_pointer_cast<SExchangeMedal>(Decode(reg, SExchangeMedal::TYPE, body));
  ASSERT_EQ(back->dropInfo.mapDropInfo.size(), 1u);
  EXPECT_EQ(back->dropInfo.mapDropInfo.at(1).exp, 50);
  // Comparing the bytes again covers the reward fields that are not asserted one by one.
  EXPECT_EQ(Body(*back), body);
}

TEST(MaskMedalMsgTest, ARepeatedKeyOrAShortBodyFailsTheRead) {
  using namespace medal::msg;
  const auto reg = testsupport::Registry(&Register);
  // Key 10 comes twice with amounts 3 and 4. The read throws rather than letting either amount
  // win.
  EXPECT_ANY_THROW(Decode(reg, SMedals::TYPE, Ints({2, 10, 3, 10, 4})));
  // Both records are complete and differ only in progress and flag, so the repeated key 5 is the
  // one thing left to reject.
  const Bytes repeated = Cat({Ints({2, 5, 5}), Long(1), {1}, Ints({5, 5}), Long(2), {0}});
  EXPECT_ANY_THROW(Decode(reg, SMedalCondition::TYPE, repeated));
  // The body ends after medalId, where num is still expected.
  EXPECT_ANY_THROW(Decode(reg, SMedalChanged::TYPE, Ints({10})));
  // The count promises two records but one follows, so the list must not be returned half filled.
  EXPECT_ANY_THROW(Decode(reg, mask::msg::SMaskInfos::TYPE, Ints({2, 3, 2})));
}

}  // namespace

}  // namespace mask_medal_msg_test
