// ladder.msg: the 13 ids and names in order; an entry as id, flag, rank, the whole other-role
// record, then the combat; the record's flag after the three ints; a set that keeps two equal
// entries; an empty reply and a short body as a decode fault.

#include <gtest/gtest.h>

#include <memory>

#include "net/LadderMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace ladder_msg_test {

namespace {

using namespace ladder::msg;
using testsupport::Body;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// Holds only what the ladder's own Register adds, enough to decode by id in the tests below.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

// The other-role record as the codec writes it, field by field.
Wire& OtherRole(Wire& w, const role::msg::OtherRoleInfo& r) {
  // Gives back the same Wire, so a caller can go straight on with the field after the record, as
  // .i32(950) does for the combat.
  return w.i64(r.roleId)
      .str(r.roleName)
      .str(r.roleNamePinYin)
      .i32(r.level)
      .i32(r.roleCfgId)
      .i32(r.menPai)
      .flag(r.online)
      .str(r.factionName)
      .str(r.factionNamePinYin)
      .i64(r.silver)
      .i32(r.gold)
      .i32(r.combat)
      .i32(r.rankScore)
      .str(r.serverName)
      .i32(r.serverId);
}

// A computer opponent keeps its id in the entry but has role id 0. The role's combat (900) and the
// total (950) differ on purpose of the check: mixing up the two fields would change the bytes.
LadderPlayerInfoTo Entry(std::int64_t id, bool player, int rank, const std::string& name) {
  LadderPlayerInfoTo e;
  e.id = id;
  e.isPlayer = player;
  e.rank = rank;
  e.roleInfo.roleId = player ? id : 0;
  e.roleInfo.roleName = name;
  e.roleInfo.roleNamePinYin = "py";
  e.roleInfo.level = 30;
  e.roleInfo.combat = 900;
  e.totalCombat = 950;
  return e;
}

TEST(LadderMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      Reg(), 0x1a00000, "ladder::msg::",
      {"CLadderRank", "SLadderRank", "CSearchOpponents", "SSearchOpponents", "CBeginLadderBattle",
       "SBeginLadderBattle", "CEndLadderBattle", "SEndLadderBattle", "SLadderTimesChange",
       "CLadderMy", "SLadderMy", "CLadderRewardList", "SLadderRewardList"}));
  // Requests without fields have an empty body; those with one int, below, are just that int with
  // no count or flag before it.
  EXPECT_TRUE(Body(CSearchOpponents{}).empty());
  EXPECT_TRUE(Body(CLadderMy{}).empty());
  EXPECT_TRUE(Body(CLadderRewardList{}).empty());
  CBeginLadderBattle begin;
  begin.ladderRank = 12;
  EXPECT_EQ(Body(begin), Wire().i32(12).b);
  CLadderRank page;
  page.page = 9;
  EXPECT_EQ(Body(page), Wire().i32(9).b);
}

TEST(LadderMsgTest, AnEntryCarriesTheWholeOtherRoleBetweenRankAndCombat) {
  // Eight different bytes in the id, so a cut or reordered 64-bit value cannot compare equal.
  const LadderPlayerInfoTo e = Entry(0x0102030405060708, true, 7, "甲");
  Wire w;
  w.i64(e.id).flag(true).i32(7);
  OtherRole(w, e.roleInfo).i32(950);
  SLadderRank rank;
  rank.infos = {e};
  // The leading 1 is the number of entries; the entry's bytes follow with nothing between.
  EXPECT_TRUE(RoundTrips(Reg(), rank, Wire().i32(1).bytes(w.b).b));
  // 8 + 1 + 4 bytes before the other-role record, 4 after it.
  Wire role;
  OtherRole(role, e.roleInfo);
  EXPECT_EQ(w.b.size(), 13 + role.b.size() + 4);
}

TEST(LadderMsgTest, TheOpponentSetKeepsEqualEntriesAndAnInTeamReplyIsEmpty) {
  SSearchOpponents none;
  none.result = LadderResult::InTeam;
  // The result InTeam (6), then a count of 0: the count is written even when there are no
  // opponents.
  EXPECT_TRUE(RoundTrips(Reg(), none, Wire().i32(6).i32(0).b));

  SSearchOpponents twice;
  // The two entries are equal in every field, so a container that dropped duplicates would come
  // back with one.
  twice.opponents = {Entry(5, false, 5, "木人"), Entry(5, false, 5, "木人")};
  Wire one;
  one.i64(5).flag(false).i32(5);
  OtherRole(one, twice.opponents[0].roleInfo).i32(950);
  auto back = std::dynamic_pointer_cast<SSearchOpponents>(
      Decode(Reg(), SSearchOpponents::TYPE, Wire().i32(0).i32(2).bytes(one.b).bytes(one.b).b));
  // The cast gives null if the type id decoded to another message, so this must stop the test
  // before back is read.
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->opponents.size(), 2u);
}

TEST(LadderMsgTest, ARecordPutsItsActiveFlagAfterTheThreeInts) {
  LadderRecord r;
  r.id = 44;
  // The flag between isPlayer and isActive is false, and the ints 1700000000, 3 and 9 all differ,
  // so most swaps of neighbouring fields show up in the bytes.
  r.isPlayer = true;
  r.isWin = false;
  r.time = 1700000000;
  r.otherRank = 3;
  r.myRank = 9;
  r.isActive = true;
  r.name = "乙";
  r.namePinyin = "yi";
  SLadderMy my;
  my.rank = 9;
  my.times = 4;
  my.records = {r};
  // The first three ints belong to the message: rank 9, times 4 and a count of 1. The record
  // starts at its id, 44.
  EXPECT_TRUE(RoundTrips(Reg(), my,
                         Wire()
                             .i32(9)
                             .i32(4)
                             .i32(1)
                             .i64(44)
                             .flag(true)
                             .flag(false)
                             .i32(1700000000)
                             .i32(3)
                             .i32(9)
                             .flag(true)
                             .str("乙")
                             .str("yi")
                             .b));
  SEndLadderBattle end;
  end.iswin = true;
  EXPECT_TRUE(RoundTrips(Reg(), end, Wire().flag(true).b));
}

TEST(LadderMsgTest, AShortBodyIsADecodeFault) {
  // Each body promises more than it holds: here one record is counted but the bytes end after its
  // id, next an opponent ends the same way, and last the times are missing altogether.
  EXPECT_ANY_THROW(Decode(Reg(), SLadderMy::TYPE, Wire().i32(1).i32(2).i32(1).i64(4).b));
  EXPECT_ANY_THROW(Decode(Reg(), SSearchOpponents::TYPE, Wire().i32(0).i32(1).i64(4).b));
  EXPECT_ANY_THROW(Decode(Reg(), SLadderTimesChange::TYPE, {}));
}

}  // namespace

}  // namespace ladder_msg_test
