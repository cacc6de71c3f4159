// bloody.msg: the 42 ids and names in order; the empty bodies; a record as its opponent's seven
// fields, the flag and the elapsed time; a full state without records; the two win-rate replies
// in their opposite orders; a short body as a decode fault.

#include <gtest/gtest.h>

#include <memory>

#include "net/BloodyMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace bloody_msg_test {

namespace {

using namespace bloody::msg;
using testsupport::Body;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// Each call builds a registry that holds this family alone, so the tests share no state through
// it.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

TEST(BloodyMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  // The place in this list is what is checked. SBloody comes first, at the base id, and a name put
  // in or taken out midway would shift the ones behind it.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x2600000, "bloody::msg::",
                                              {"SBloody",
                                               "SBloodyOpen",
                                               "SBloodyClose",
                                               "CBloodyRank",
                                               "SBloodyRank",
                                               "CMyBloodyRank",
                                               "SMyBloodyRank",
                                               "SBloodyPointChanged",
                                               "SBloodyWinStreakChanged",
                                               "CBloodyAutoMatch",
                                               "SBloodyAutoMatch",
                                               "CCancelBloodyAutoMatch",
                                               "SCancelBloodyAutoMatch",
                                               "SBloodyMatchTimeIsUp",
                                               "SBloodyMatchSucceed",
                                               "SAddBloodyRecord",
                                               "CInBloody",
                                               "COutBloody",
                                               "SBloodyNotifyChallenge",
                                               "CBloodyChat",
                                               "SBloodyChat",
                                               "CEnterBloody",
                                               "SEnterBloody",
                                               "CLeaveBloody",
                                               "SLeaveBloody",
                                               "SBloodyDropInfo",
                                               "CBloodyRewardTipsFinished",
                                               "SBloodyLeftRewardTimes",
                                               "SBloodyRankExpChanged",
                                               "CCheckBloodyMyRank",
                                               "SCheckBloodyMyRank",
                                               "CCheckBloodyMyWinRate",
                                               "SCheckBloodyMyWinRate",
                                               "CCheckBloodyXianshiTask",
                                               "SCheckBloodyXianshiTask",
                                               "CGetBloodyReward",
                                               "SGetBloodyReward",
                                               "CCheckBloodyFactionPointRank",
                                               "SCheckBloodyFactionPointRank",
                                               "SBloodyInfo",
                                               "CCheckBloodyOtherRank",
                                               "SCheckBloodyOtherRank"}));
}

TEST(BloodyMsgTest, EmptyBodiesAndTheRequestsWithFields) {
  EXPECT_TRUE(Body(CBloodyAutoMatch{}).empty());
  EXPECT_TRUE(Body(CEnterBloody{}).empty());
  EXPECT_TRUE(Body(CInBloody{}).empty());
  // A message without fields must decode from no bytes at all. A null result would mean that the
  // type is not registered.
  EXPECT_NE(Decode(Reg(), SBloodyOpen::TYPE, {}), nullptr);
  EXPECT_NE(Decode(Reg(), SBloodyMatchSucceed::TYPE, {}), nullptr);
  CGetBloodyReward reward;
  reward.id = 3;
  reward.tasktype = BloodyTaskType::WeekWin;
  // The id goes first and the task type second, as a plain 32-bit number: WeekWin is 4 on the
  // wire. Changing the order of that enum would change what is sent.
  EXPECT_EQ(Body(reward), Wire().i32(3).i32(4).b);
  CCheckBloodyOtherRank other;
  // All eight bytes differ, so a role id cut to 32 bits or with its bytes out of order cannot
  // match.
  other.opproleId = 0x0102030405060708;
  EXPECT_EQ(Body(other), Wire().i64(0x0102030405060708).b);
  CBloodyChat chat;
  chat.url = "v1";
  EXPECT_EQ(Body(chat), Wire().str("v1").b);
}

TEST(BloodyMsgTest, ARecordIsItsOpponentThenTheFlagAndTheTime) {
  BloodyRecordInfo r;
  // The values are given by position, so this line depends on the order in which the opponent's
  // fields are declared, which is also their order on the wire.
  r.oppRoleInfo = {77, "甲", "jia", 30, 2, 14, 500};
  r.won = true;
  r.elapsedTime = 90;
  SAddBloodyRecord add;
  add.bloodyRecordInfo = r;
  const auto body =
      Wire().i64(77).str("甲").str("jia").i32(30).i32(2).i32(14).i32(500).flag(true).i32(90).b;
  EXPECT_TRUE(RoundTrips(Reg(), add, body));
  // The 37 fixed bytes are 8 for the role id, 4 for each of two text lengths, 16 for four numbers,
  // 1 for the flag and 4 for the time. The texts add their bytes, not their characters: 3 for the
  // first in UTF-8 and 3 for "jia", 43 in all.
  EXPECT_EQ(body.size(), 37u + std::string("甲").size() + 3);

  SBloody none;
  none.isOpen = true;
  none.point = 100;
  none.winStreak = 2;
  none.leftChallengeTimes = 5;
  // The 0 in the middle is the count of the record list. An empty list still writes it, and the
  // left challenge times follow it, so a reader that skipped the count would take 0 for them.
  EXPECT_TRUE(RoundTrips(Reg(), none, Wire().flag(true).i32(100).i32(2).i32(0).i32(5).b));
}

TEST(BloodyMsgTest, TheWinRateRepliesKeepTheirOwnOrders) {
  // The player's own reply has the season rate before the overall one, while the other player's
  // has the overall rate first, after the rank. The rates differ within each reply, so reading one
  // in the other's order fails.
  SCheckBloodyMyWinRate mine;
  mine.seasonwinrate = 550;
  mine.allwinrate = 480;
  EXPECT_TRUE(RoundTrips(Reg(), mine, Wire().i32(550).i32(480).b));
  SCheckBloodyOtherRank other;
  other.currank = 12;
  other.allwinrate = 4800;
  other.seasonwinrate = 5500;
  EXPECT_TRUE(RoundTrips(Reg(), other, Wire().i32(12).i32(4800).i32(5500).b));
  SCheckBloodyXianshiTask tasks;
  tasks.XianshiTaskList = {{1, BloodyTaskType::DayBattle, true, false}};
  // The first 1 is the count of the list, the second the task's id and the third its type,
  // DayBattle. The two flags close the entry.
  EXPECT_TRUE(RoundTrips(Reg(), tasks, Wire().i32(1).i32(1).i32(1).flag(true).flag(false).b));
  SCheckBloodyFactionPointRank factions;
  factions.FactionPointRank = {{8, "青", "qing", 300}};
  // A count of one again comes first, then the faction's number, its two names and its points.
  EXPECT_TRUE(RoundTrips(Reg(), factions, Wire().i32(1).i32(8).str("青").str("qing").i32(300).b));
}

TEST(BloodyMsgTest, AShortBodyIsADecodeFault) {
  // The last number announces one record, but the body ends right there. Reading has to fail
  // instead of giving a list with a blank record.
  EXPECT_ANY_THROW(Decode(Reg(), SBloody::TYPE, Wire().flag(true).i32(1).i32(0).i32(1).b));
  EXPECT_ANY_THROW(Decode(Reg(), SBloodyInfo::TYPE, Wire().i32(1).i32(2).b));
  // The opponent breaks off after the first name; the second name and the four numbers are still
  // due.
  EXPECT_ANY_THROW(Decode(Reg(), SBloodyNotifyChallenge::TYPE, Wire().i64(3).str("x").b));
}

}  // namespace

}  // namespace bloody_msg_test
