// activity.msg: the ids and names in order, the empty bodies of the requests without fields, the
// exact layouts of the treasure-hunt and invite replies (a map as count and pairs, a record list
// with no per-record length, an empty text as a bare zero), and a repeated lotteryRecord key or a
// short body as decode faults.

#include <gtest/gtest.h>

#include <memory>

#include "features/activities/ActivityMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace activity_msg_test {

namespace {

using namespace activity::msg;
using testsupport::Body;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// The registry is built from this family's Register alone, and both the round trips and the fault
// cases decode through it by message type.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

TEST(ActivityMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  // The list is checked by position as well as by name, so a new message has to be added here at
  // its own place in the family.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      Reg(), 0x5300000, "activity::msg::",
      {"CGetActivityTreasureHunt", "SGetActivityTreasureHunt", "CTreasureHuntDraw",
       "STreasureHuntDraw", "CGetTreasureHuntRank", "SGetTreasureHuntRank", "CGetActivityInvite",
       "SGetActivityInvite", "CGetActivityInviteInfo", "SGetActivityInviteInfo",
       "CActivityInviteReceiveReward", "SActivityInviteReceiveReward"}));
}

TEST(ActivityMsgTest, RequestBodies) {
  EXPECT_TRUE(Body(CGetActivityTreasureHunt{}).empty());
  EXPECT_TRUE(Body(CGetTreasureHuntRank{}).empty());
  EXPECT_TRUE(Body(CGetActivityInvite{}).empty());
  CTreasureHuntDraw draw;
  // Four different bytes, so a dropped or swapped byte cannot still match.
  draw.activityId = 0x01020304;
  EXPECT_EQ(Body(draw), Wire().i32(0x01020304).b);
  CGetActivityInviteInfo info;
  info.activityId = 7;
  EXPECT_EQ(Body(info), Wire().i32(7).b);
  CActivityInviteReceiveReward claim;
  claim.activityId = -1;
  EXPECT_EQ(Body(claim), Wire().i32(-1).b);
}

TEST(ActivityMsgTest, RepliesHaveTheirLayouts) {
  const auto reg = Reg();
  SGetActivityTreasureHunt hunt;
  hunt.openState = true;
  hunt.activityId = 3;
  hunt.roundsCount = 2;
  // Goes out as the count 2 and then 1, 2, 5, 0: key before value, lower key first, and a value of
  // 0 is still written.
  hunt.lotteryRecord = {{1, 2}, {5, 0}};
  hunt.maxNound = 4;
  EXPECT_TRUE(RoundTrips(
      reg, hunt, Wire().flag(true).i32(3).i32(2).i32(2).i32(1).i32(2).i32(5).i32(0).i32(4).b));
  // The four zeros are activityId, roundsCount, the map's count and maxNound; an empty map still
  // writes its count.
  EXPECT_TRUE(RoundTrips(reg, SGetActivityTreasureHunt{},
                         Wire().flag(false).i32(0).i32(0).i32(0).i32(0).b));

  STreasureHuntDraw draw;
  draw.roundsCount = 3;
  draw.lotteryRecord = {{9, 1}};
  draw.rewardItem = "10,2";
  draw.cfgIdIndex = 6;
  draw.refresh = true;
  // The last flag is a field left at its default. With refresh set and that one clear, swapping
  // the two would change the bytes.
  EXPECT_TRUE(RoundTrips(
      reg, draw, Wire().i32(3).i32(1).i32(9).i32(1).str("10,2").i32(6).flag(true).flag(false).b));
  EXPECT_TRUE(RoundTrips(reg, STreasureHuntDraw{},
                         Wire().i32(0).i32(0).i32(0).i32(0).flag(false).flag(false).b));

  SGetTreasureHuntRank rank;
  // The empty text sits in the middle of the second record, so its zero length must be read for
  // the 20 after it to land in the right field.
  rank.rankList = {{"甲", "jia", 30}, {"乙", "", 20}};
  EXPECT_TRUE(RoundTrips(reg, rank,
                         Wire().i32(2).str("甲").str("jia").i32(30).str("乙").str("").i32(20).b));
  EXPECT_TRUE(RoundTrips(reg, SGetTreasureHuntRank{}, Wire().i32(0).b));

  SGetActivityInvite invite;
  invite.activityIdList = {8, 9};
  EXPECT_TRUE(RoundTrips(reg, invite, Wire().i32(2).i32(8).i32(9).b));
  EXPECT_TRUE(RoundTrips(reg, SGetActivityInvite{}, Wire().i32(0).b));

  SGetActivityInviteInfo info;
  info.activityId = 8;
  info.inviteCount = 5;
  info.receiveRewardList = {1};
  info.shareAppUrl = "http://a/b";
  info.currentReward = -1;
  // After 8 and 5 come the list's count 1 and its single entry 1, then the text and the signed -1.
  EXPECT_TRUE(
      RoundTrips(reg, info, Wire().i32(8).i32(5).i32(1).i32(1).str("http://a/b").i32(-1).b));
  EXPECT_TRUE(
      RoundTrips(reg, SGetActivityInviteInfo{}, Wire().i32(0).i32(0).i32(0).i32(0).i32(0).b));

  SActivityInviteReceiveReward claim;
  claim.activityId = 8;
  claim.receiveRewardList = {1, 3};
  claim.rewardIdList = {3};
  // Each list carries its own count: 2 for 1 and 3, then 1 for 3.
  EXPECT_TRUE(RoundTrips(reg, claim, Wire().i32(8).i32(2).i32(1).i32(3).i32(1).i32(3).b));
  EXPECT_TRUE(RoundTrips(reg, SActivityInviteReceiveReward{}, Wire().i32(0).i32(0).i32(0).b));
}

TEST(ActivityMsgTest, ARepeatedLotteryKeyOrAShortBodyIsADecodeFault) {
  const auto reg = Reg();
  // Key 4 comes twice, with values 1 and 2, in a body otherwise complete up to maxNound, so only
  // the repeat can cause the fault.
  EXPECT_ANY_THROW(
      Decode(reg, SGetActivityTreasureHunt::TYPE,
             Wire().flag(true).i32(3).i32(1).i32(2).i32(4).i32(1).i32(4).i32(2).i32(1).b));
  EXPECT_ANY_THROW(Decode(
      reg, STreasureHuntDraw::TYPE,
      Wire().i32(1).i32(2).i32(4).i32(1).i32(4).i32(2).i32(0).i32(0).flag(false).flag(false).b));
  // Ends after inviteCount, where the reward list's count is due.
  EXPECT_ANY_THROW(Decode(reg, SGetActivityInviteInfo::TYPE, Wire().i32(8).i32(5).b));
  // Complete except for the final flag: a missing last field is a fault, not a default.
  EXPECT_ANY_THROW(
      Decode(reg, STreasureHuntDraw::TYPE, Wire().i32(1).i32(0).i32(0).i32(0).flag(true).b));
}

}  // namespace

}  // namespace activity_msg_test
