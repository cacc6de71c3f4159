// spousefight.msg and the notice families: the ids and names in order, the request bodies (empty,
// 4 and 12 bytes), the empty bracket reply of 96 bytes, a filled bracket read back with its
// pairings and bet maps in their places, a bet map that receives a key twice and a short body
// as decode faults, a repeated bettor counted once.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "features/couples_tournament/SpouseFightMsg.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "features/recharge/notice/NotificationMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace spouse_fight_msg_test {

namespace {

using namespace spousefight::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Wire;

Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

TEST(SpouseFightMsgTest, TheFamiliesHoldTheirMessagesInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      Reg(), 0x4400000, "spousefight::msg::",
      {"CApplySpouse", "SApplySpouse", "CGoToSpouse", "SGoToSpouse", "CCheckSpouseRank",
       "SCheckSpouseRank", "CCheckSpouseBattleRecord", "SCheckSpouseBattleRecord",
       "CCheckSpouseHasAppliedTeams", "SCheckSpouseHasAppliedTeams", "CSpouseBet", "SSpouseBet",
       "SSpouseBetrole", "SSpousePlayAudio"}));
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      testsupport::Registry(&notice::msg::Register), 0x2b00000, "notice::msg::",
      {"CNoticeReward", "SNoticeReward", "SNoticeAdd", "SNoticeInfo", "SNoticeTTS",
       "SNoticeMessage", "SNoticeErrorMessage", "CGetSystemTime", "SGetSystemTime"}));
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(testsupport::Registry(&notification::msg::Register),
                                              0x300000,
                                              "notification::msg::", {"SNotification", "SNotice"}));
}

TEST(SpouseFightMsgTest, RequestBodiesHaveTheirSizes) {
  EXPECT_EQ(Body(CApplySpouse{}).size(), 0u);
  EXPECT_EQ(Body(CGoToSpouse{}).size(), 0u);
  EXPECT_EQ(Body(CCheckSpouseRank{}).size(), 0u);
  EXPECT_EQ(Body(CCheckSpouseHasAppliedTeams{}).size(), 0u);
  CCheckSpouseBattleRecord record;
  record.fight = 8;
  EXPECT_EQ(Body(record), Wire().i32(8).b);
  CSpouseBet bet;
  bet.fight = 4;
  bet.betleaderid = 0x0102030405060708;
  EXPECT_EQ(Body(bet), Wire().i32(4).i64(0x0102030405060708).b);
}

TEST(SpouseFightMsgTest, TheBracketReadsBackWithItsPairingsAndBetMaps) {
  EXPECT_EQ(Body(SCheckSpouseBattleRecord{}).size(), 96u);
  SCheckSpouseBattleRecord r;
  r.checkcounterresult = SCheckSpouseBattleRecord::Success;
  SpouseLeaderInfo a;
  a.wintimes = 2;
  a.leaderid = 11;
  a.leadername = "甲";
  r.counterlist3 = {a};
  r.betleaderid2sets83[11].spousebetrole = {7, 9};
  r.betleaderid2sets2[5].spousebetrole = {1};
  auto back = std::dynamic_pointer_cast<SCheckSpouseBattleRecord>(
      Decode(Reg(), SCheckSpouseBattleRecord::TYPE, Body(r)));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Pairing(3)->size(), 1u);
  EXPECT_EQ(back->Pairing(3)->front().leadername, "甲");
  EXPECT_TRUE(back->Pairing(1)->empty());
  EXPECT_EQ(back->Bets(8, 3)->at(11).spousebetrole, (std::set<std::int64_t>{7, 9}));
  EXPECT_EQ(back->Bets(2, 1)->size(), 1u);
  EXPECT_EQ(back->Bets(16, 1)->size(), 0u);
  // Pairings and maps outside a stage are none.
  EXPECT_EQ(back->Pairing(9), nullptr);
  EXPECT_EQ(back->Bets(8, 5), nullptr);
  EXPECT_EQ(back->Bets(2, 2), nullptr);
  EXPECT_EQ(back->Bets(3, 1), nullptr);
  EXPECT_FALSE(back->Empty());
  EXPECT_TRUE(SCheckSpouseBattleRecord{}.Empty());
}

TEST(SpouseFightMsgTest, ARepeatedBetKeyOrAShortBodyIsADecodeFault) {
  // checkcounterresult, eight empty lists, then the first map with the key 11 twice.
  Wire w;
  w.i32(1);
  for (int i = 0; i < 8; ++i) w.i32(0);
  w.i32(2).i64(11).i32(0).i64(11).i32(0);
  for (int i = 0; i < 14; ++i) w.i32(0);
  EXPECT_ANY_THROW(Decode(Reg(), SCheckSpouseBattleRecord::TYPE, w.b));
  EXPECT_ANY_THROW(Decode(Reg(), SCheckSpouseBattleRecord::TYPE, Wire().i32(1).i32(3).b));
  // A bettor written twice in one set counts once.
  Wire once;
  once.i32(1);
  for (int i = 0; i < 8; ++i) once.i32(0);
  once.i32(1).i64(11).i32(2).i64(7).i64(7);
  for (int i = 0; i < 14; ++i) once.i32(0);
  auto back = std::dynamic_pointer_cast<SCheckSpouseBattleRecord>(
      Decode(Reg(), SCheckSpouseBattleRecord::TYPE, once.b));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->betleaderid2sets161.at(11).spousebetrole.size(), 1u);
}

}  // namespace

}  // namespace spouse_fight_msg_test
