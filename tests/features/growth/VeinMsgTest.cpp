// The vein.msg family: every message's type id, exact layout and round trip, and malformed
// bodies (a repeated property type, a body cut short) failing the whole message.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "features/growth/VeinMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace vein_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using namespace vein::msg;

// The first argument is taken by value, so appending changes a copy and the caller's bytes stay as
// they were. Argument order is wire order: the flag bytes go in first, the integers after them.
Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(VeinMsgTest, EveryMessageHasItsIdAndLayoutAndTripsBack) {
  const auto reg = testsupport::Registry(&vein::msg::Register);
  struct Case {
    std::shared_ptr<Net::Message> msg;
    std::int32_t type;
    Bytes body;
  };
  // A map is written as its count followed by key and value pairs. {{2, 5}, {163, 0}} becomes 2,
  // 2, 5, 163, 0, so a level of 0 still takes its place, and an empty map is a single 0.
  const Case cases[] = {
      {testsupport::Make<SVeinTypeLevel>([](SVeinTypeLevel& m) {
         m.maptypelevel = {{2, 5}, {163, 0}};
       }),
       0x4a00000, Ints({2, 2, 5, 163, 0})},
      {testsupport::Make<SVeinTypeLevel>([](SVeinTypeLevel&) {}), 0x4a00000, Ints({0})},
      {testsupport::Make<CUplevelVein>([](CUplevelVein& m) { m.proptype = 4; }), 0x4a00001,
       Ints({4})},
      {testsupport::Make<SUpLevelVein>([](SUpLevelVein& m) {
         m.proptype = 3;
         m.addlevel = 2;
       }),
       0x4a00002, Ints({3, 2})},
      {testsupport::Make<CAllUplevelVein>([](CAllUplevelVein&) {}), 0x4a00003, Bytes{}},
      {testsupport::Make<SAllUpLevelVein>([](SAllUpLevelVein& m) {
         m.maxlevel = false;
         m.itemlow = true;
         // The two flags take one byte each and stand before the map: 0, 1, then count 2 and the
         // pairs (5, 1) and (6, 3).
         m.maptypeaddlevel = {{5, 1}, {6, 3}};
       }),
       0x4a00004, Join(Bytes{0, 1}, Ints({2, 5, 1, 6, 3}))},
      {testsupport::Make<SAllUpLevelVein>([](SAllUpLevelVein& m) { m.maxlevel = true; }), 0x4a00004,
       Join(Bytes{1, 0}, Ints({0}))},
      {testsupport::Make<SVeinBreak>([](SVeinBreak& m) { m.breakLevelId = -1; }), 0x4a00005,
       Ints({-1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(c.msg->getType(), c.type);
    EXPECT_EQ(Body(*c.msg), c.body);
    // The assertion has to stop the test here, because the next line dereferences the result.
    // Encoding the decoded message again compares its fields without a comparison written per
    // type.
    auto back = Decode(reg, c.type, c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
}

TEST(VeinMsgTest, DecodedFieldsLandInTheirPlaces) {
  const auto reg = testsupport::Registry(&vein::msg::Register);
  // The cast is unchecked, so the type id handed to Decode must be the TYPE of the class cast to.
  auto all = std::static_pointer_cast<SAllUpLevelVein>(
      Decode(reg, SAllUpLevelVein::TYPE, Join(Bytes{1, 0}, Ints({1, 164, 7}))));
  EXPECT_TRUE(all->maxlevel);
  EXPECT_FALSE(all->itemlow);
  // at() throws when key 164 is missing, where operator[] would quietly add a 0.
  EXPECT_EQ(all->maptypeaddlevel.at(164), 7);
  auto up = std::static_pointer_cast<SUpLevelVein>(Decode(reg, SUpLevelVein::TYPE, Ints({6, 9})));
  EXPECT_EQ(up->proptype, 6);
  EXPECT_EQ(up->addlevel, 9);
}

TEST(VeinMsgTest, MalformedBodiesFailTheWholeMessage) {
  const auto reg = testsupport::Registry(&vein::msg::Register);
  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // In the first body the count 2 is followed by (2, 5) and (2, 6), so type 2 comes twice. The
  // second repeats the identical pair (3, 1): equal values do not excuse a repeated key. A count
  // of 1000 with nothing behind it must fail as well.
  const Case cases[] = {
      {"a repeated type in the level list", SVeinTypeLevel::TYPE, Ints({2, 2, 5, 2, 6})},
      {"a repeated type in the added levels", SAllUpLevelVein::TYPE,
       Join(Bytes{0, 0}, Ints({2, 3, 1, 3, 1}))},
      {"a count past the bytes", SVeinTypeLevel::TYPE, Ints({1000})},
      {"a pair cut short", SVeinTypeLevel::TYPE, Ints({1, 2})},
      {"the added levels missing", SUpLevelVein::TYPE, Ints({3})},
      {"the flags only", SAllUpLevelVein::TYPE, Bytes{0, 0}},
      {"an empty break", SVeinBreak::TYPE, Bytes{}},
  };
  for (const Case& c : cases) EXPECT_ANY_THROW(Decode(reg, c.type, c.body)) << c.what;
}

}  // namespace

}  // namespace vein_msg_test
