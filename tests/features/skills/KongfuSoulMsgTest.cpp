// The kongfusoul.msg family: every message's type id, exact layout and round trip (the soul
// record with its four roll lists, the snapshot's map and set, the level-up's bool), and a
// short body or a repeated slot failing the read.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "features/skills/KongfuSoulMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace kongfu_soul_msg_test {

namespace {

using namespace kongfusoul::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Cat;
using testsupport::Decode;
using testsupport::Ints;

// Builds the eight body bytes of a 64-bit id, lowest byte first: 2^33 + 5 gives 05 00 00 00 02 00
// 00 00. The value is made unsigned before the shift, so a negative id would not depend on how a
// signed right shift behaves.
Bytes Long(std::int64_t v) {
  Bytes out;
  for (int shift = 0; shift < 64; shift += 8)
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> shift));
  return out;
}

// Soul 2^33 + 5 of row 40: fixed roll (7, 30), random rolls (8, -2) and (9, 1), one pending
// random roll (8, 4), wash score 12.
KongfuSoul Soul() {
  // Above 32 bits on purpose: an id cut to an int on write or read would leave 5 and change the
  // body.
  KongfuSoul s;
  s.kongfuSoulId = (1LL << 33) + 5;
  s.kongfuSoulCfgId = 40;
  s.fixedSoul = {{7, 30}};
  s.randomSoul = {{8, -2}, {9, 1}};
  s.waitRandomSoul = {{8, 4}};
  s.washScore = 12;
  return s;
}

// Soul() written out by hand: the id, row 40, then each list as its count and its (id, value)
// pairs. That is 1 fixed roll, 2 random rolls, 0 for the empty pending fixed list and 1 pending
// random roll, with the score 12 last. Change it together with Soul().
Bytes SoulBytes() {
  return Cat({Long((1LL << 33) + 5), Ints({40, 1, 7, 30, 2, 8, -2, 9, 1, 0, 1, 8, 4, 12})});
}

// Each case is checked both ways: the filled message must write the expected bytes, and those
// bytes, decoded through the registry, must write the same bytes again.
TEST(KongfuSoulMsgTest, EveryMessageHasItsIdAndLayoutAndTripsBack) {
  const auto reg = testsupport::Registry(&Register);
  const std::int64_t id = (1LL << 40) + 3;
  struct Case {
    std::shared_ptr<Net::Message> msg;
    std::int32_t type;
    Bytes body;
  };
  const Case cases[] = {
      {testsupport::Make<SKongfuSoul>([](SKongfuSoul& m) {
         // One worn soul, in slot 2, gives the leading 1, 2. The default soul in the bag gives a
         // zero id and six zero ints: the row, four empty list counts and the score.
         m.equipKongfuSoul[2] = Soul();
         m.kongfuSoulInBag = {Soul(), KongfuSoul{}};
       }),
       0x3600000,
       Cat({Ints({1, 2}), SoulBytes(), Ints({2}), SoulBytes(), Long(0), Ints({0, 0, 0, 0, 0, 0})})},
      {testsupport::Make<SKongfuSoul>([](SKongfuSoul&) {}), 0x3600000, Ints({0, 0})},
      {testsupport::Make<SAddKongfuSoulInBag>(
           [](SAddKongfuSoulInBag& m) { m.newKongfuSoul = Soul(); }),
       0x3600001, SoulBytes()},
      {testsupport::Make<CEquipKongfuSoul>([&](CEquipKongfuSoul& m) { m.kongfuSoulId = id; }),
       0x3600002, Long(id)},
      {testsupport::Make<SEquipKongfuSoul>([&](SEquipKongfuSoul& m) {
         // An enum result goes out as a plain int ahead of the id, here 2.
         m.equipResult = KongfuSoulResult::LessLevel;
         m.kongfuSoulId = id;
       }),
       0x3600003, Cat({Ints({2}), Long(id)})},
      {testsupport::Make<CResolveKongfuSoul>([&](CResolveKongfuSoul& m) { m.kongfuSoulId = id; }),
       0x3600004, Long(id)},
      {testsupport::Make<SResolveKongfuSoul>([&](SResolveKongfuSoul& m) {
         // The result is left unset here, and its default still fills the first four bytes with 0.
         m.kongfuSoulId = id;
         m.soulStoneNumber = 25;
       }),
       0x3600005, Cat({Ints({0}), Long(id), Ints({25})})},
      {testsupport::Make<CWashKongfuSoul>([&](CWashKongfuSoul& m) { m.kongfuSoulId = id; }),
       0x3600006, Long(id)},
      {testsupport::Make<SWashKongfuSoul>([&](SWashKongfuSoul& m) {
         m.kongfuSoulId = id;
         m.washScore = 9;
         m.waitFixedSoul = {{7, 31}};
         m.waitRandomSoul = {{8, 1}, {10, 2}};
       }),
       0x3600007, Cat({Ints({0}), Long(id), Ints({9, 1, 7, 31, 2, 8, 1, 10, 2})})},
      {testsupport::Make<CSaveKongfuSoul>([&](CSaveKongfuSoul& m) { m.kongfuSoulId = id; }),
       0x3600008, Long(id)},
      {testsupport::Make<SSaveKongfuSoul>([&](SSaveKongfuSoul& m) {
         m.saveResult = KongfuSoulResult::NoWaitProperty;
         m.kongfuSoulId = id;
       }),
       0x3600009, Cat({Ints({5}), Long(id)})},
      {testsupport::Make<SPutawayKongfuSoul>([&](SPutawayKongfuSoul& m) { m.kongfuSoulId = id; }),
       0x360000a, Long(id)},
      {testsupport::Make<CUplevelKongfuSoul>([&](CUplevelKongfuSoul& m) { m.kongfuSoulId = id; }),
       0x360000b, Long(id)},
      {testsupport::Make<SUplevelKongfuSoul>([&](SUplevelKongfuSoul& m) {
         m.oldKongfuSoulId = id;
         m.newKongfuSoul = Soul();
         // The bool takes a single byte between the soul and the combat difference, so written as
         // an int it would push the last field three bytes along.
         m.isEquiped = true;
         m.diffcombat = -4;
       }),
       0x360000c, Cat({Ints({0}), Long(id), SoulBytes(), {1}, Ints({-4})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(c.msg->getType(), c.type);
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.type, c.body);
    // Has to stop the test, as the next line dereferences the decoded message.
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
}

TEST(KongfuSoulMsgTest, ARepeatedSlotOrAShortBodyFailsTheRead) {
  const auto reg = testsupport::Registry(&Register);
  // Two souls for slot 1.
  const Bytes twice = Cat({Ints({2, 1}), SoulBytes(), Ints({1}), SoulBytes(), Ints({0})});
  // The body is complete, down to the 0 for an empty bag, so the repeated slot is the one thing
  // left to fail on.
  EXPECT_ANY_THROW(Decode(reg, SKongfuSoul::TYPE, twice));
  // A roll list that claims more rolls than the body holds.
  const Bytes shortSoul = Cat({Long(1), Ints({40, 3, 7, 30})});
  // The count says three rolls but only (7, 30) follows, and the read must throw instead of giving
  // back a partly filled soul.
  EXPECT_ANY_THROW(Decode(reg, SAddKongfuSoulInBag::TYPE, shortSoul));
  // Four result bytes, with the eight bytes of the id absent.
  EXPECT_ANY_THROW(Decode(reg, SEquipKongfuSoul::TYPE, Ints({0})));
}

}  // namespace

}  // namespace kongfu_soul_msg_test
