// spouse.msg: the ids and names in order; the requests' 64-bit spouse id; the replies with their
// 64-bit intimacy; the record list and the reminder in wire order; short bodies as faults.

#include <gtest/gtest.h>

#include "features/relations/SpouseMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace spouse_msg_test {

namespace {

using namespace spouse::msg;
using testsupport::Body;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// Builds a fresh registry on each call from the family's own Register, so the cases share no
// registry.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

TEST(SpouseMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      Reg(), 0x4100000, "spouse::msg::",
      {"CSendFlowers", "SSendFlowers", "CHug", "SHug", "CKiss", "SKiss", "CInteractionRecord",
       "SInteractionRecord", "SRemind", "SIntimacy", "STimes", "CTodayTimes", "STodayTimes"}));
}

TEST(SpouseMsgTest, MessagesInWireOrder) {
  EXPECT_TRUE(Body(CInteractionRecord{}).empty());
  EXPECT_TRUE(Body(CTodayTimes{}).empty());
  CSendFlowers flowers;
  // The id is over 32 bits: a field cut to 32 bits would write 9 and fail the comparison.
  flowers.spouseroleId = 0x100000009;
  EXPECT_EQ(Body(flowers), Wire().i64(0x100000009).b);
  CHug hug;
  hug.spouseroleId = 3;
  EXPECT_EQ(Body(hug), Wire().i64(3).b);
  CKiss kiss;
  kiss.spouseroleId = 4;
  EXPECT_EQ(Body(kiss), Wire().i64(4).b);

  SSendFlowers sent;
  // TimeLessThan travels as the number 2 in 32 bits, ahead of the 64-bit intimacy.
  sent.result = SSendFlowers::TimeLessThan;
  sent.addintimacy = 0x200000000;
  EXPECT_TRUE(RoundTrips(Reg(), sent, Wire().i32(2).i64(0x200000000).b));
  SKiss kissed;
  kissed.result = SKiss::SpouseLogoff;
  kissed.addintimacy = 5;
  EXPECT_TRUE(RoundTrips(Reg(), kissed, Wire().i32(2).i64(5).b));
  // The result is left at its default, which must go out as 0 and still take its four bytes.
  SHug hugged;
  hugged.addintimacy = 1;
  EXPECT_TRUE(RoundTrips(Reg(), hugged, Wire().i32(0).i64(1).b));

  SInteractionRecord records;
  // A count of 2 comes first, then two 32-bit fields and a 64-bit intimacy per record. The low
  // half of 0x300000000 is zero, so a 32-bit read would give 0.
  records.record = {{100, 0, 7}, {200, 2, 0x300000000}};
  EXPECT_TRUE(RoundTrips(Reg(), records,
                         Wire().i32(2).i32(100).i32(0).i64(7).i32(200).i32(2).i64(0x300000000).b));
  SRemind remind;
  remind.time = 50;
  remind.type = 1;
  remind.addintimacy = 9;
  EXPECT_TRUE(RoundTrips(Reg(), remind, Wire().i32(50).i32(1).i64(9).b));
  SIntimacy intimacy;
  intimacy.intimacy = 0x400000001;
  EXPECT_TRUE(RoundTrips(Reg(), intimacy, Wire().i64(0x400000001).b));
  STimes times;
  times.sendFlowersTimes = 3;
  EXPECT_TRUE(RoundTrips(Reg(), times, Wire().i32(3).b));
  STodayTimes today;
  today.sendflowerstimes = 1;
  today.hugtimes = 2;
  today.kisstimes = 3;
  EXPECT_TRUE(RoundTrips(Reg(), today, Wire().i32(1).i32(2).i32(3).b));
}

TEST(SpouseMsgTest, AShortBodyIsADecodeFault) {
  // After the result there are four bytes where the intimacy needs eight; decoding must throw
  // rather than fill in the rest.
  EXPECT_ANY_THROW(Decode(Reg(), SSendFlowers::TYPE, Wire().i32(0).i32(1).b));
  // The count promises one record, but the body ends after that record's first field.
  EXPECT_ANY_THROW(Decode(Reg(), SInteractionRecord::TYPE, Wire().i32(1).i32(100).b));
}

}  // namespace

}  // namespace spouse_msg_test
