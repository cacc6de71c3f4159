// sworn.msg: the ids and names in order; the empty requests; the whole state with and without
// members (every later field follows in full); the records in wire order; the courage reply read
// as id, level, result; the re-rolled soul after its result; empty texts as a zero length.

#include <gtest/gtest.h>

#include "features/relations/SwornMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace sworn_msg_test {

namespace {

using namespace sworn::msg;
using testsupport::Body;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// Returns a new registry filled by the sworn family's Register, so that no case depends on
// another.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

TEST(SwornMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      Reg(), 0x4f00000, "sworn::msg::",
      {"SSworns", "CApplySworn", "SApplySworn", "SAcceptSworn", "CIfAcceptSworn", "SIfAcceptSworn",
       "SSwornResult", "CRelieveSworn", "SRelieveSworn", "CUpgradeSwornLevel", "SUpgradeSwornLevel",
       "SUpdateSwornLevel", "CRefreshSwornSoul", "SRefreshSwornSoul", "CSaveSwornSoul",
       "SSaveSwornSoul", "SChangeSwornSoul", "CUpgradeSwornSoulCourage",
       "SUpgradeSwornSoulCourage"}));
}

TEST(SwornMsgTest, RequestsWriteTheirOneFieldOrNothing) {
  EXPECT_TRUE(Body(CApplySworn{}).empty());
  EXPECT_TRUE(Body(CRelieveSworn{}).empty());
  EXPECT_TRUE(Body(CUpgradeSwornLevel{}).empty());
  // This reply has no fields either; unlike the requests it is also decoded, so an empty body must
  // be accepted and not taken for a short one.
  EXPECT_TRUE(RoundTrips(Reg(), SSaveSwornSoul{}, {}));
  CIfAcceptSworn yes;
  yes.accept = true;
  EXPECT_EQ(Body(yes), Wire().flag(true).b);
  // The refusal is written out as a false flag. The default request therefore has a body, unlike
  // the three empty requests above.
  EXPECT_EQ(Body(CIfAcceptSworn{}), Wire().flag(false).b);
  CRefreshSwornSoul roll;
  roll.medalCfgId = 31;
  EXPECT_EQ(Body(roll), Wire().i32(31).b);
  CSaveSwornSoul save;
  // The soul's instance id is 64 bits wide, while the medal and courage ids in the neighbouring
  // requests take 32.
  save.swornSoulInsId = 0x100000007;
  EXPECT_EQ(Body(save), Wire().i64(0x100000007).b);
  CUpgradeSwornSoulCourage courage;
  courage.soulCourageId = 4;
  EXPECT_EQ(Body(courage), Wire().i32(4).b);
}

TEST(SwornMsgTest, TheWholeStateCarriesEveryFieldWithOrWithoutMembers) {
  // Not sworn: no members, yet every later field follows with counts of zero.
  SSworns none;
  // After the level come the sworn id and a member count of 0, then for each soul a 64-bit
  // instance id, a kind and two list counts, and last the courage count. A reader that stopped at
  // the empty member map would leave most of this unread.
  none.swornLevel = 2;
  EXPECT_TRUE(RoundTrips(Reg(), none,
                         Wire()
                             .i32(2)
                             .i32(0)
                             .i32(0)
                             .i64(0)
                             .i32(0)
                             .i32(0)
                             .i32(0)
                             .i64(0)
                             .i32(0)
                             .i32(0)
                             .i32(0)
                             .i32(0)
                             .b));

  // Each list gets a different content or length, so that two lists read in the wrong order would
  // not give the same bytes.
  SSworns full;
  full.swornLevel = 3;
  full.swornId = 9;
  // The id appears twice on the wire, first as the map's key and then as the first field of the
  // member, hence the repeated 7 below.
  full.brotherMaps[7] = {7, "甲", "jia", 2, 40, 1200};
  // Covers two edges at once: both texts empty, and the largest signed 32-bit value, which must
  // come back unchanged.
  full.brotherMaps[8] = {8, "", "", 1, 41, 0x7fffffff};
  full.swornSoulInsId = 0x200000001;
  full.swornSoulCfgId = 2;
  full.swornSoulProp = {{11, 500, 600}};
  // A negative value checks that the property's numbers are kept signed.
  full.swornSoulFixedProp = {{12, -3, 0}};
  full.freshSwornSoulInsId = 5;
  full.freshSwornSoulCfgId = 1;
  // Two rolled entries and no fixed one: the count of 0 for the fixed list still stands between
  // these records and the courages.
  full.freshSwornSoulProp = {{13, 1, 2}, {14, 3, 4}};
  // A courage at level 0 is written like any other pair; it is not left out as a default.
  full.soulCourageId2levelMaps = {{1, 2}, {3, 0}};
  EXPECT_TRUE(RoundTrips(Reg(), full,
                         Wire()
                             .i32(3)
                             .i32(9)
                             .i32(2)
                             .i64(7)
                             .i64(7)
                             .str("甲")
                             .str("jia")
                             .i32(2)
                             .i32(40)
                             .i32(1200)
                             .i64(8)
                             .i64(8)
                             .i32(0)  // an empty name: a length of 0 and no bytes
                             .i32(0)
                             .i32(1)
                             .i32(41)
                             .i32(0x7fffffff)
                             .i64(0x200000001)
                             .i32(2)
                             .i32(1)
                             .i32(11)
                             .i32(500)
                             .i32(600)
                             .i32(1)
                             .i32(12)
                             .i32(-3)
                             .i32(0)
                             .i64(5)
                             .i32(1)
                             .i32(2)
                             .i32(13)
                             .i32(1)
                             .i32(2)
                             .i32(14)
                             .i32(3)
                             .i32(4)
                             .i32(0)
                             .i32(2)
                             .i32(1)
                             .i32(2)
                             .i32(3)
                             .i32(0)
                             .b));
}

TEST(SwornMsgTest, RepliesReadTheirFieldsInWireOrder) {
  // The courage reply puts its result last: id 4, level 3, result MaxLevel.
  auto msg = Decode(Reg(), SUpgradeSwornSoulCourage::TYPE, Wire().i32(4).i32(3).i32(2).b);
  // The registry hands back a base message, so the cast also checks that the type id led to the
  // right class.
  auto* courage = dynamic_cast<SUpgradeSwornSoulCourage*>(msg.get());
  ASSERT_NE(courage, nullptr);
  EXPECT_EQ(courage->soulCourageId, 4);
  EXPECT_EQ(courage->level, 3);
  // The values 4, 3 and 2 all differ, so a reader that took the result first, as the other replies
  // do, would fail on the fields around it.
  EXPECT_EQ(courage->result, SUpgradeSwornSoulCourage::MaxLevel);

  SUpgradeSwornLevel level;
  // Result first, then level, item id and the two texts: ItemLow is the leading 3.
  level.result = SUpgradeSwornLevel::ItemLow;
  level.level = 2;
  level.itemId = 3001;
  level.brotherName = "乙";
  level.brotherPinyin = "yi";
  EXPECT_TRUE(RoundTrips(Reg(), level, Wire().i32(3).i32(2).i32(3001).str("乙").str("yi").b));

  SAcceptSworn invite;
  // The inviter's id needs 64 bits; cut to 32 it would come back as 2.
  invite.brother = 0x300000002;
  invite.brotherName = "丙";
  invite.brotherPinyin = "bing";
  EXPECT_TRUE(RoundTrips(Reg(), invite, Wire().i64(0x300000002).str("丙").str("bing").b));

  SRefreshSwornSoul roll;
  roll.result = SRefreshSwornSoul::Success;
  roll.swornSoulInsId = 6;
  roll.swornSoulCfgId = 2;
  // One rolled record of three numbers follows its count of 1; the closing 0 is the count of the
  // fixed list, which is sent even when empty.
  roll.swornSoulProp = {{11, 10, 20}};
  EXPECT_TRUE(
      RoundTrips(Reg(), roll, Wire().i32(0).i64(6).i32(2).i32(1).i32(11).i32(10).i32(20).i32(0).b));

  SChangeSwornSoul change;
  change.swornSoulInsId = 6;
  change.swornSoulCfgId = 2;
  // The reverse of the roll above: the rolled list is empty, so its 0 comes before the fixed
  // list's count and record. Swapping the two lists would change the bytes.
  change.swornSoulFixedProp = {{15, 1, 1}};
  EXPECT_TRUE(
      RoundTrips(Reg(), change, Wire().i64(6).i32(2).i32(0).i32(1).i32(15).i32(1).i32(1).b));

  // These replies consist of a single 32-bit number. The codes are not 0, so a field that was
  // never read could not pass by its default. For SUpdateSwornLevel the number is the level, not a
  // result.
  for (auto [type, code] : {std::pair{SApplySworn::TYPE, 6},
                            {SIfAcceptSworn::TYPE, 3},
                            {SSwornResult::TYPE, 2},
                            {SRelieveSworn::TYPE, 2},
                            {SUpdateSwornLevel::TYPE, 5}}) {
    auto reply = Decode(Reg(), type, Wire().i32(code).b);
    // Stops the test before the null pointer would be dereferenced, and names the type that failed
    // to decode.
    ASSERT_NE(reply, nullptr) << type;
    EXPECT_EQ(Body(*reply), Wire().i32(code).b) << type;
  }
}

TEST(SwornMsgTest, AShortBodyIsADecodeFault) {
  // The id and the level are there but the result, which comes last in this reply, is missing.
  EXPECT_ANY_THROW(Decode(Reg(), SUpgradeSwornSoulCourage::TYPE, Wire().i32(4).i32(3).b));
  // The body ends right after a member count of 0. No members does not mean no further fields, so
  // this must be a fault and not a valid state without a brotherhood.
  EXPECT_ANY_THROW(Decode(Reg(), SSworns::TYPE, Wire().i32(1).i32(1).i32(0).b));
}

}  // namespace

}  // namespace sworn_msg_test
