// attack.msg: the 54 ids and names in order; the empty bodies; the requests that put camp before
// roomId (and the pick-up that puts roomId last); the three-valued vote record beside the bool
// votes; the entry message's maps; an empty spot set; a map key twice and a short body as
// decode faults.

#include <gtest/gtest.h>

#include <memory>

#include "features/pvp/AttackMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace attack_msg_test {

namespace {

using namespace attack::msg;
using testsupport::Body;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// The registry comes back by value, so each call builds a new one and no test sees registrations
// left by another; Register is the one the using directive brings in from attack::msg.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

TEST(AttackMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  // The list is the expected id order counted from the family's base, so a name's position matters
  // as much as its spelling. A new message has to go in at the place its id gives it; putting it
  // elsewhere moves the names after it. Spellings such as CDestory or CAttackTeleportt are the
  // registered names and must match letter for letter.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x4c00000, "attack::msg::",
                                              {"SAttackinfo",
                                               "SReAttackinfo",
                                               "CMatching",
                                               "SMatching",
                                               "CRealMatching",
                                               "SRealMatching",
                                               "CCancelMatching",
                                               "SCancelMatching",
                                               "CCheckDurability",
                                               "SCheckDurability",
                                               "SPointChange",
                                               "SHpPercentChange",
                                               "SDurabilityChange",
                                               "SAttackItemChange",
                                               "SBuffItemChange",
                                               "CCheckCamp",
                                               "SCheckCamp",
                                               "CAttackSurrender",
                                               "SAttackSurrender",
                                               "CRealSurrender",
                                               "SRealSurrender",
                                               "CSurrenderRequest",
                                               "SSurrenderRequest",
                                               "SMyTeamateSurrender",
                                               "CAgreeSurrender",
                                               "CChallenge",
                                               "SChallenge",
                                               "CExchangeItem",
                                               "SExchangeItem",
                                               "CCheckRepel",
                                               "SCheckRepel",
                                               "CRepel",
                                               "SRepel",
                                               "CDestory",
                                               "SDestory",
                                               "CMaintain",
                                               "SMaintain",
                                               "SGameOver",
                                               "SAttackSpots",
                                               "SAttackRemoveSpot",
                                               "CAttackPickUpSpot",
                                               "SAttackPickUpSpot",
                                               "SAttackDeath",
                                               "SAttackResurgence",
                                               "SRepelAudio",
                                               "SOtherSurrender",
                                               "CAttackChat",
                                               "SAttackChat",
                                               "CAttackTeleportt",
                                               "SAttackTimeOver",
                                               "SAttackIsOpen",
                                               "SBattlePointChange",
                                               "CCheckContributionPoint",
                                               "SCheckContributionPoint"}));
}

TEST(AttackMsgTest, EmptyBodiesAndTheOrderOfCampAndRoom) {
  // These requests have no fields to write, so even one stray byte in the body would fail here.
  EXPECT_TRUE(Body(CMatching{}).empty());
  EXPECT_TRUE(Body(CRealMatching{}).empty());
  EXPECT_TRUE(Body(CCancelMatching{}).empty());
  // The server messages without fields are checked from the other side: zero bytes must still
  // decode to an object, since a null here would mean the type was not built at all.
  EXPECT_NE(Decode(Reg(), SCancelMatching::TYPE, {}), nullptr);
  EXPECT_NE(Decode(Reg(), SAttackResurgence::TYPE, {}), nullptr);
  EXPECT_NE(Decode(Reg(), SRepelAudio::TYPE, {}), nullptr);

  // Both fields are 32-bit integers, so swapping them would keep the length and still decode.
  // Giving them different values, 1 and 77, is what makes a wrong order show up in the bytes.
  CCheckDurability dur;
  dur.camp = 1;
  dur.roomId = 77;
  EXPECT_EQ(Body(dur), Wire().i32(1).i32(77).b);
  // The item sits between camp and room: 1, 5, 77.
  CDestory destroy;
  destroy.camp = 1;
  destroy.itemId = 5;
  destroy.roomId = 77;
  EXPECT_EQ(Body(destroy), Wire().i32(1).i32(5).i32(77).b);
  // Same layout as CDestory, here with camp 0, which is still written as a full integer and not
  // left out.
  CMaintain maintain;
  maintain.camp = 0;
  maintain.itemId = 6;
  maintain.roomId = 77;
  EXPECT_EQ(Body(maintain), Wire().i32(0).i32(6).i32(77).b);
  // The spot comes before the camp here, and the room closes the body: 900, 1, 77.
  CAttackPickUpSpot pick;
  pick.spotCfgId = 900;
  pick.camp = 1;
  pick.roomId = 77;
  EXPECT_EQ(Body(pick), Wire().i32(900).i32(1).i32(77).b);
  // The others: roomId first.
  CChallenge challenge;
  challenge.roomId = 77;
  challenge.camp = 1;
  // All eight bytes differ, so a value cut to 32 bits or written in another byte order than Wire's
  // i64 cannot compare equal by chance.
  challenge.enemy = 0x0102030405060708;
  EXPECT_EQ(Body(challenge), Wire().i32(77).i32(1).i64(0x0102030405060708).b);
  CExchangeItem buy;
  buy.roomId = 77;
  buy.itemId = 3;
  buy.count = 2;
  EXPECT_EQ(Body(buy), Wire().i32(77).i32(3).i32(2).b);
  CAttackChat chat;
  chat.roomId = 77;
  chat.camp = 0;
  // The text field is last, after the two integers; its length and bytes are whatever Wire's str
  // writes for the same string.
  chat.filed = "f1";
  EXPECT_EQ(Body(chat), Wire().i32(77).i32(0).str("f1").b);
}

TEST(AttackMsgTest, VotesAreAThreeValuedIntInTheRecordAndBoolsElsewhere) {
  // The player's own vote is a plain bool and goes out as a flag after room and camp.
  CAgreeSurrender agree;
  agree.roomId = 77;
  agree.camp = 1;
  agree.issurrender = true;
  EXPECT_EQ(Body(agree), Wire().i32(77).i32(1).flag(true).b);
  // The flag comes first here, ahead of both strings. RoundTrips takes the object and the expected
  // bytes together, so reading and writing are held to one layout.
  SOtherSurrender other;
  other.issurrender = false;
  other.name = "乙";
  other.namepinyin = "yi";
  EXPECT_TRUE(RoundTrips(Reg(), other, Wire().flag(false).str("乙").str("yi").b));
  SSurrenderRequest req;
  req.initname = "甲";
  req.initnamepinyin = "jia";
  SurrenderInfo vote;
  vote.name = "乙";
  vote.namepinyin = "yi";
  // SurrenderUn is the value a bool could not carry. It is written as the integer 2, so the record
  // must use i32 where SOtherSurrender uses a flag.
  vote.issurrender = SurrenderInfo::SurrenderUn;
  // Although the field is named a map, it holds a plain list of records: the wire has the count 1
  // and then the record's name, pinyin and vote, with no separate key.
  req.Myteammatemap = {vote};
  EXPECT_TRUE(
      RoundTrips(Reg(), req, Wire().str("甲").str("jia").i32(1).str("乙").str("yi").i32(2).b));
}

TEST(AttackMsgTest, EntryMapsGameOverAndSpotsReadBack) {
  SAttackinfo info;
  info.camp = 1;
  info.roomid = 77;
  info.point = 40;
  info.durability = 1000;
  info.hppercent = 5000;
  // After the five integers each map is written as its count and then key and value: {3, 2}
  // becomes 1, 3, 2 and {8, 1} becomes 1, 8, 1. The different pairs would expose the two maps
  // being swapped.
  info.myitemmap = {{3, 2}};
  info.mybuffitemmap = {{8, 1}};
  EXPECT_TRUE(RoundTrips(Reg(), info,
                         Wire()
                             .i32(1)
                             .i32(77)
                             .i32(40)
                             .i32(1000)
                             .i32(5000)
                             .i32(1)
                             .i32(3)
                             .i32(2)
                             .i32(1)
                             .i32(8)
                             .i32(1)
                             .b));
  SGameOver over;
  // Bwin travels as 1, followed by both durabilities. The rank list is then its count, 1, and the
  // entry's own 1, name and pinyin.
  over.result = AttackMsgResult::Bwin;
  over.durabilityA = 0;
  over.durabilityB = 12;
  over.rankList = {AttackRankInfo{1, "甲", "jia"}};
  EXPECT_TRUE(
      RoundTrips(Reg(), over, Wire().i32(1).i32(0).i32(12).i32(1).i32(1).str("甲").str("jia").b));
  // A count of zero is a complete body. Decode returns the message by its base type, so the cast
  // also confirms that the right class was built.
  auto spots =
      std::dynamic_pointer_cast<SAttackSpots>(Decode(Reg(), SAttackSpots::TYPE, Wire().i32(0).b));
  // This has to be an ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(spots, nullptr);
  EXPECT_TRUE(spots->setSpots.empty());
}

TEST(AttackMsgTest, AMapKeyTwiceOrAShortBodyIsADecodeFault) {
  Wire twice;
  // Five integers, then a first map announcing two pairs, 3 to 1 and 3 to 2, then an empty second
  // map. The body is otherwise complete, so the repeated key 3 is the one thing left to reject;
  // dropping the final 0 would make it throw for being short instead.
  twice.i32(0).i32(77).i32(0).i32(0).i32(0).i32(2).i32(3).i32(1).i32(3).i32(2).i32(0);
  EXPECT_ANY_THROW(Decode(Reg(), SAttackinfo::TYPE, twice.b));
  // A single integer is too little for this message, so the reader runs out of bytes and must
  // throw rather than leave the rest at defaults.
  EXPECT_ANY_THROW(Decode(Reg(), SCheckDurability::TYPE, Wire().i32(5).b));
  // One entry is announced, but the bytes stop after its 64-bit id, so the fault arises inside a
  // list element and not between top-level fields.
  EXPECT_ANY_THROW(Decode(Reg(), SCheckCamp::TYPE, Wire().i32(1).i64(9).b));
}

}  // namespace

}  // namespace attack_msg_test
