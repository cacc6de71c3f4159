// contest.msg: the 21 ids and names in order; the empty requests; the whole state without
// records as 30 bytes; a record with its members inline; the reward as its count and total
// drop; the matching reply's list (none, some, a negative count); a short body as a fault.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Marshal.h"
#include "net/ContestMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace contest_msg_test {

namespace {

using namespace contest::msg;
using testsupport::Body;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// Builds a registry from this family's Register alone, so a type missing there fails to decode
// here.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

// Position counts as well as the name: the ids run on from the first one, so a message put in the
// middle would shift each later id and break the agreement with the server.
TEST(ContestMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x2100000, "contest::msg::",
                                              {"SContest",
                                               "SContestOpen",
                                               "SContestClose",
                                               "CContestRank",
                                               "SContestRank",
                                               "CMyContestRank",
                                               "SMyContestRank",
                                               "SContestJoinTimesChanged",
                                               "SContestWinTimesChanged",
                                               "SContestPointChanged",
                                               "SContestJoinTimesReward",
                                               "SContestWinTimesReward",
                                               "SContestSeasonChanged",
                                               "CContestAutoMatch",
                                               "SContestAutoMatch",
                                               "CCancelContestAutoMatch",
                                               "SCancelContestAutoMatch",
                                               "SContestAutoMatchSucceed",
                                               "SContestRemind",
                                               "SContestFinishStatusChanged",
                                               "SContestAddRecord"}));
}

TEST(ContestMsgTest, TheRequestsAndThePushesWithoutFieldsAreEmpty) {
  EXPECT_TRUE(Body(CContestAutoMatch{}).empty());
  EXPECT_TRUE(Body(CCancelContestAutoMatch{}).empty());
  EXPECT_TRUE(Body(CMyContestRank{}).empty());
  // An empty body has to decode into a message; a null would mean an unregistered type, and a read
  // beyond the end would throw.
  for (int type : {SContestOpen::TYPE, SContestClose::TYPE, SContestAutoMatchSucceed::TYPE,
                   SContestRemind::TYPE})
    EXPECT_NE(Decode(Reg(), type, {}), nullptr) << type;
  CContestRank page;
  page.page = 2;
  EXPECT_EQ(Body(page), Wire().i32(2).b);
}

// Two flags of one byte and seven ints of four give 2 + 28 = 30. The last int is the record count,
// which is written even when it is 0.
TEST(ContestMsgTest, TheWholeStateWithoutRecordsIsThirtyBytes) {
  SContest s;
  s.isOpen = true;
  s.joinTimes = 3;
  s.winTimes = 2;
  s.point = 1200;
  s.season = 5;
  s.seasonStartTime = 1000;
  s.seasonEndTime = 2000;
  const auto body =
      Wire().flag(true).flag(false).i32(3).i32(2).i32(1200).i32(5).i32(1000).i32(2000).i32(0).b;
  EXPECT_EQ(body.size(), 30u);
  // Checks both directions against bytes put together by hand, so a field moved in both the writer
  // and the reader is still caught.
  EXPECT_TRUE(RoundTrips(Reg(), s, body));
}

TEST(ContestMsgTest, ARecordCarriesItsMembersInline) {
  SContestAddRecord add;
  add.record.win = true;
  add.record.time = 1700000000;
  add.record.deltaPoint = -15;
  // The middle member has empty names on purpose: an empty string still writes its length, and
  // without it the fields after it would be read from the wrong place.
  add.record.listMember = {
      {7, "甲", "jia", 30, 2, 100}, {8, "", "", 31, 3, 90}, {9, "乙", "yi", 32, 1, 80}};
  Wire w;
  w.flag(true).i32(1700000000).i32(-15).i32(3);
  w.i64(7).str("甲").str("jia").i32(30).i32(2).i32(100);
  w.i64(8).str("").str("").i32(31).i32(3).i32(90);
  w.i64(9).str("乙").str("yi").i32(32).i32(1).i32(80);
  EXPECT_TRUE(RoundTrips(Reg(), add, w.b));
  // The fixed part of a member: 8 for the id, a 4-byte length for each of the two strings and 12
  // for three ints, 28 in all.
  const std::size_t member = 8 + 4 + 4 + 12;
  // 13 is the record's own head: one flag byte, then time, points and member count at 4 each. In
  // UTF-8 the names add 3 + 3 + 3 + 2 = 11, so the body is 13 + 84 + 11 = 108 bytes.
  EXPECT_EQ(w.b.size(), 13u + 3 * member + std::string("甲jia乙yi").size());
}

TEST(ContestMsgTest, ARewardIsItsCountThenTheTotalDrop) {
  SContestWinTimesReward reward;
  reward.winTimes = 10;
  reward.dropInfo.mapDropInfo[1].copper = 500;
  drop::msg::TotalDropInfo total = reward.dropInfo;
  Share::Octets o;
  // The drop's bytes come from its own marshalling, so this test fixes only where the drop stands
  // in the message, not how it is laid out.
  Share::marshal(o, total);
  EXPECT_TRUE(RoundTrips(Reg(), reward, Wire().i32(10).bytes(o.toVector()).b));
}

TEST(ContestMsgTest, TheMatchingReplyReadsItsList) {
  SContestAutoMatch none;
  none.result = SContestAutoMatch::Success;
  EXPECT_TRUE(RoundTrips(Reg(), none, Wire().i32(0).i32(0).b));
  SContestAutoMatch some;
  some.result = SContestAutoMatch::FunctionNotOpen;
  some.listFunctionNotOpenRoleId = {11, 12};
  // The first 2 is the result and the second the number of ids; each id then takes 8 bytes.
  EXPECT_TRUE(RoundTrips(Reg(), some, Wire().i32(2).i32(2).i64(11).i64(12).b));
  // A count of -3 with nothing after it reads as an empty list instead of a fault, and the result
  // before it still decodes.
  auto negative = Decode(Reg(), SContestAutoMatch::TYPE, Wire().i32(1).i32(-3).b);
  ASSERT_NE(negative, nullptr);
  EXPECT_TRUE(static_cast<SContestAutoMatch&>(*negative).listFunctionNotOpenRoleId.empty());
}

// Each body stops in the middle of its message, and decoding must throw rather than hand back a
// message that is half filled.
TEST(ContestMsgTest, AShortBodyIsADecodeFault) {
  // Ends after 6 of the 30 bytes, with the other counts still to come.
  EXPECT_ANY_THROW(Decode(Reg(), SContest::TYPE, Wire().flag(true).flag(false).i32(1).b));
  // Two of the three ints: the season's end time is missing.
  EXPECT_ANY_THROW(Decode(Reg(), SContestSeasonChanged::TYPE, Wire().i32(1).i32(2).b));
  // The record's head is complete and announces one member, but no member bytes follow, so the
  // fault comes from inside the list.
  EXPECT_ANY_THROW(
      Decode(Reg(), SContestAddRecord::TYPE, Wire().flag(true).i32(1).i32(0).i32(1).b));
}

}  // namespace

}  // namespace contest_msg_test
