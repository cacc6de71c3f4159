// rank.msg and operation.singlerank.msg: the ids and names in order; the empty own-rank requests;
// the school board's request and reply in their own orders; a player page with its records in
// wire order; the faction page without rankFrom; the home page; the single ranking's one-byte
// flag and its int64 values; short bodies as decode faults.

#include <gtest/gtest.h>

#include <memory>

#include "features/rankings/SingleRankMsg.h"
#include "net/MessageRegistry.h"
#include "net/RankMsg.h"
#include "support/MessageBytes.h"

namespace rank_msg_test {

namespace {

using namespace rank::msg;
namespace single = operation::singlerank::msg;
using testsupport::Body;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// A registry holding only the rank family, built anew at each call, so no test depends on what
// another registered.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

// The single ranking is a family of its own with its own base id, so it gets a separate registry.
Net::MessageRegistry SingleReg() {
  return testsupport::Registry(&single::Register);
}

// A player whose silver, 0x100000002, does not fit in 32 bits: cut to 32 bits it would read as 2,
// so a narrowed field shows up.
OtherRoleInfo Player(std::int64_t id, const std::string& name) {
  OtherRoleInfo p;
  p.roleId = id;
  p.roleName = name;
  p.roleNamePinYin = name + "-py";
  p.level = 30;
  p.roleCfgId = 2;
  p.menPai = 3;
  p.online = true;
  p.factionName = "青";
  p.factionNamePinYin = "qing";
  p.silver = 0x100000002;
  p.gold = 5;
  p.combat = 900;
  p.rankScore = 7;
  p.serverName = "s1";
  p.serverId = 11;
  return p;
}

// Writes the bytes a player record must have, in wire order. Apart from the id and the two names
// the values are repeated as literals, so they must be changed together with Player. Silver takes
// eight bytes and gold, right after it, four. The writer passed in is returned, so calls can be
// chained.
Wire& PlayerBytes(Wire& w, const OtherRoleInfo& p) {
  return w.i64(p.roleId)
      .str(p.roleName)
      .str(p.roleNamePinYin)
      .i32(30)
      .i32(2)
      .i32(3)
      .flag(true)
      .str("青")
      .str("qing")
      .i64(0x100000002)
      .i32(5)
      .i32(900)
      .i32(7)
      .str("s1")
      .i32(11);
}

TEST(RankMsgTest, TheFamiliesHoldTheirMessagesInOrder) {
  // The order of the names is part of the check, so a message registered at another position fails
  // it. The faction board has no own-rank pair, and the single ranking opens with a message from
  // the server that has no request before it.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      Reg(), 0x1300000, "rank::msg::",
      {"CLevelRank",        "SLevelRank",        "CMyLevelRank",        "SMyLevelRank",
       "CGoldRank",         "SGoldRank",         "CMyGoldRank",         "SMyGoldRank",
       "CSilverRank",       "SSilverRank",       "CMySilverRank",       "SMySilverRank",
       "CCombatRank",       "SCombatRank",       "CMyCombatRank",       "SMyCombatRank",
       "CMenpaiCombatRank", "SMenpaiCombatRank", "CMyMenpaiCombatRank", "SMyMenpaiCombatRank",
       "CFactionRank",      "SFactionRank",      "CHomeRank",           "SHomeRank",
       "CMyHomeRank",       "SMyHomeRank"}));
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      SingleReg(), 0x2c00000, "operation::singlerank::msg::",
      {"SCurSingleRank", "CSingleRank", "SSingleRank", "CMySingleRank", "SMySingleRank"}));
}

TEST(RankMsgTest, RequestsWriteThePageOrNothingAndTheSchoolFirst) {
  // The own-rank requests carry no fields at all, so their bodies are zero bytes long.
  EXPECT_TRUE(Body(CMyLevelRank{}).empty());
  EXPECT_TRUE(Body(CMyGoldRank{}).empty());
  EXPECT_TRUE(Body(CMySilverRank{}).empty());
  EXPECT_TRUE(Body(CMyCombatRank{}).empty());
  EXPECT_TRUE(Body(CMyMenpaiCombatRank{}).empty());
  EXPECT_TRUE(Body(CMyHomeRank{}).empty());
  CLevelRank level;
  level.page = 2;
  EXPECT_EQ(Body(level), Wire().i32(2).b);
  CFactionRank faction;
  faction.page = 4;
  EXPECT_EQ(Body(faction), Wire().i32(4).b);
  CMenpaiCombatRank school;
  // School and page differ (2 and 7), so writing them in the wrong order cannot pass unnoticed.
  school.menpai = 2;
  school.page = 7;
  EXPECT_EQ(Body(school), Wire().i32(2).i32(7).b);
  SMyHomeRank mine;
  mine.myRank = 12;
  EXPECT_TRUE(RoundTrips(Reg(), mine, Wire().i32(12).b));
}

TEST(RankMsgTest, APlayerPageDecodesItsRecordsInWireOrder) {
  Wire w;
  // The page starts with rankFrom 21, then the count 2, then the records one after the other.
  w.i32(21).i32(2);
  PlayerBytes(w, Player(8, "甲"));
  PlayerBytes(w, Player(9, "乙"));
  auto msg = Decode(Reg(), SCombatRank::TYPE, w.b);
  auto* page = dynamic_cast<SCombatRank*>(msg.get());
  // The decoded message comes back as its base type. A null here means that the type id produced
  // another class, and the test stops before using the pointer.
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->rankFrom, 21);
  ASSERT_EQ(page->otherRoleInfos.size(), 2u);
  EXPECT_EQ(page->otherRoleInfos[0].roleId, 8);
  // Fields of the second record come out right only if the first one used up exactly its own
  // bytes.
  EXPECT_EQ(page->otherRoleInfos[1].roleName, "乙");
  EXPECT_EQ(page->otherRoleInfos[1].silver, 0x100000002);
  EXPECT_EQ(page->otherRoleInfos[1].serverId, 11);
  // Encoding the decoded page again must give the same bytes, which also covers the fields not
  // checked one by one above.
  EXPECT_EQ(Body(*page), w.b);

  SMenpaiCombatRank school;
  school.menpai = 4;
  school.rankFrom = 11;
  school.otherRoleInfos = {Player(5, "丙")};
  Wire s;
  // A school page puts the school, 4, in front of rankFrom, 11, and the count, 1.
  s.i32(4).i32(11).i32(1);
  PlayerBytes(s, school.otherRoleInfos[0]);
  EXPECT_TRUE(RoundTrips(Reg(), school, s.b));
}

TEST(RankMsgTest, TheFactionAndHomePages) {
  // A faction page begins directly with its count, so a single zero is a complete, empty page.
  auto empty = Decode(Reg(), SFactionRank::TYPE, Wire().i32(0).b);
  auto* none = dynamic_cast<SFactionRank*>(empty.get());
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->factionInfos.empty());

  SFactionRank factions;
  // Filled by position: the values follow the struct's field order, and a field added or moved
  // there shifts them. The expected bytes below list the same values in the same order.
  factions.factionInfos.push_back({8, "青", "qing", "甲", "jia", 3, 40, 12, 6, 1, "v", 1, 2});
  EXPECT_TRUE(RoundTrips(Reg(), factions,
                         Wire()
                             .i32(1)
                             .i32(8)
                             .str("青")
                             .str("qing")
                             .str("甲")
                             .str("jia")
                             .i32(3)
                             .i32(40)
                             .i32(12)
                             .i32(6)
                             .i32(1)
                             .str("v")
                             .i32(1)
                             .i32(2)
                             .b));

  SHomeRank homes;
  homes.rankFrom = 1;
  // The first two values are 64 bits wide, also when zero, and the empty strings are still
  // written.
  homes.listHomeRoleInfos.push_back({4, 0, "甲", "jia", "", "", 300});
  EXPECT_TRUE(RoundTrips(
      Reg(), homes,
      Wire().i32(1).i32(1).i64(4).i64(0).str("甲").str("jia").str("").str("").i32(300).b));
}

TEST(RankMsgTest, TheSingleRankingCarriesAOneByteFlagAndWideValues) {
  single::SCurSingleRank cur;
  cur.type = 3;
  // The flag takes one byte between four-byte numbers. Read as four bytes it would swallow the
  // start of startTime and shift all that follows.
  cur.show = true;
  cur.startTime = 100;
  cur.endTime = 200;
  EXPECT_TRUE(RoundTrips(SingleReg(), cur, Wire().i32(3).flag(true).i32(100).i32(200).b));

  single::CSingleRank ask;
  ask.type = 2;
  ask.page = 19;
  EXPECT_EQ(Body(ask), Wire().i32(2).i32(19).b);
  single::CMySingleRank askMine;
  askMine.type = 6;
  EXPECT_EQ(Body(askMine), Wire().i32(6).b);

  single::SMySingleRank mine;
  mine.type = 0;
  mine.myRank = 4;
  // Both halves of the two 64-bit values are filled, 2 and 10 here and 3 and 50 below, so a lost
  // or swapped half changes the result.
  mine.minValueInList = (std::int64_t{2} << 32) | 10;
  mine.myValue = (std::int64_t{3} << 32) | 50;
  EXPECT_TRUE(RoundTrips(SingleReg(), mine,
                         Wire().i32(0).i32(4).i64(mine.minValueInList).i64(mine.myValue).b));

  single::SSingleRank page;
  page.type = 1;
  page.rankFrom = 1;
  // Of the values after the role id only 0x100000000 is 64 bits wide. Its low 32 bits are zero, so
  // cutting it to 32 bits would turn it into 0.
  page.listSingleRankRoleInfos.push_back(
      {9, "甲", "jia", 2, 1, true, 40, 70, 100, 5, 0x100000000, 300, 400, 900});
  EXPECT_TRUE(RoundTrips(SingleReg(), page,
                         Wire()
                             .i32(1)
                             .i32(1)
                             .i32(1)
                             .i64(9)
                             .str("甲")
                             .str("jia")
                             .i32(2)
                             .i32(1)
                             .flag(true)
                             .i32(40)
                             .i32(70)
                             .i32(100)
                             .i32(5)
                             .i64(0x100000000)
                             .i32(300)
                             .i32(400)
                             .i32(900)
                             .b));
}

TEST(RankMsgTest, AShortBodyIsADecodeFault) {
  // The page announces one record but ends after the role id. Decoding must throw rather than
  // return a half-filled player; which exception it throws is not fixed.
  EXPECT_ANY_THROW(Decode(Reg(), SLevelRank::TYPE, Wire().i32(0).i32(1).i64(8).b));
  // Ends after the school, before rankFrom.
  EXPECT_ANY_THROW(Decode(Reg(), SMenpaiCombatRank::TYPE, Wire().i32(1).b));
  // One faction is announced, but only its id is there.
  EXPECT_ANY_THROW(Decode(Reg(), SFactionRank::TYPE, Wire().i32(1).i32(8).b));
  // Ends right after the type, so not even the one-byte flag can be read.
  EXPECT_ANY_THROW(Decode(SingleReg(), single::SCurSingleRank::TYPE, Wire().i32(3).b));
  // The last value needs eight bytes and gets only four, so the body breaks off in the middle of a
  // field rather than between two.
  EXPECT_ANY_THROW(
      Decode(SingleReg(), single::SMySingleRank::TYPE, Wire().i32(0).i32(4).i64(1).i32(2).b));
}

}  // namespace

}  // namespace rank_msg_test
