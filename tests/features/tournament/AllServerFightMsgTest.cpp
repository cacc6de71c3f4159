// allserverfight.msg: the ids and names in order, the request bodies (empty, 4 and 12 bytes),
// the records written field by field, the empty bracket reply of 96 bytes, a filled bracket read
// back with its pairings and bet maps in their places, a bet map that receives a key twice and a
// short body as decode faults, a repeated bettor counted once and equal watchable battles all
// kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "features/tournament/AllServerFightMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace all_server_fight_msg_test {

namespace {

using namespace allserverfight::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// Builds a new registry on each call, filled by the family's own Register function, so no test
// depends on what another one registered.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

// A bracket reply whose first bet map is `firstMap` (already written) and all else empty.
Bytes BracketWithFirstMap(const Wire& firstMap) {
  // The body is the result, eight team lists and fifteen bet maps, in that order. An empty list or
  // map is just a count of 0 in four bytes, so the loops write 8 counts before the given map and
  // 14 after it.
  Wire w;
  w.i32(SCheckBattleRecord::Success);
  for (int i = 0; i < 8; ++i) w.i32(0);
  w.bytes(firstMap.b);
  for (int i = 0; i < 14; ++i) w.i32(0);
  return w.b;
}

// The list is compared in order from the base id, so a message added to the family, removed or
// moved must be changed here in the same position.
TEST(AllServerFightMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x4000000, "allserverfight::msg::",
                                              {"CApplyFight",
                                               "SApplyFight",
                                               "CGoToFOP",
                                               "SGoToFOP",
                                               "SGoOutFOP",
                                               "CCheckRank",
                                               "SCheckRank",
                                               "CCheckBattleRecord",
                                               "SCheckBattleRecord",
                                               "CCheckHasAppliedTeams",
                                               "SCheckHasAppliedTeams",
                                               "SFight",
                                               "CBet",
                                               "SBet",
                                               "SBetrole",
                                               "SPlayAudio",
                                               "CPreGuard",
                                               "SPreGuard",
                                               "CGuard",
                                               "SGuard",
                                               "CQuitGuard"}));
}

TEST(AllServerFightMsgTest, BodiesAreWrittenFieldByFieldAndReadBack) {
  CCheckBattleRecord record;
  record.fight = 8;
  CBet bet;
  bet.fight = 4;
  // All eight bytes differ, so a swapped byte order or a value cut to 32 bits cannot pass
  // unnoticed.
  bet.betleaderid = 0x0102030405060708;
  CGuard guard;
  guard.battleId = 77;
  CQuitGuard quit;
  quit.battleId = 77;
  SGoToFOP go;
  go.goFOPresult = SGoToFOP::Success;
  go.fight = 16;
  SBetrole betrole;
  betrole.betrole = 9;
  SCheckHasAppliedTeams teams;
  teams.checkapplyteamresult = 1;
  teams.listteaminfo = {{5, "甲", "jia3", 1200}};
  SCheckRank rank;
  FightRank r;
  r.rank = 1;
  r.roleid1 = 1;
  r.roleid2 = 2;
  r.roleid3 = 3;
  r.rolename1 = "a";
  r.rolename2 = "b";
  r.rolename3 = "c";
  r.rolenamepinyin1 = "A";
  r.rolenamepinyin2 = "B";
  r.rolenamepinyin3 = "C";
  rank.listrank = {r};
  SPreGuard battles;
  // Only the first and sixth names are filled. The empty strings between them take up their places
  // in the body, so a name written in the wrong position shows up as a mismatch.
  GuardBattleInfo g;
  g.battleid = 3;
  g.group = 4;
  g.times = 2;
  g.leaderid1 = 10;
  g.rolename1 = "a";
  g.rolenamepinyin1 = "A";
  g.leaderid2 = 20;
  g.rolename6 = "f";
  g.rolenamepinyin6 = "F";
  battles.battleIdInfos = {g};

  struct Case {
    const char* what;
    // The message is held by reference, so it must outlive the table. That is why even the empty
    // messages below are named locals: a temporary would be gone by the time the loop reads it.
    const Net::Message& msg;
    Bytes body;
  };
  const CApplyFight apply;
  const CGoToFOP goTo;
  const CCheckRank askRank;
  const CCheckHasAppliedTeams askTeams;
  const CPreGuard askBattles;
  const SGoOutFOP out;
  // The expected bodies are written by hand, independently of the message code. A list is its
  // count followed by its entries: in the applied teams the first 1 is the result code, the second
  // 1 the number of teams, and then come id, name, pinyin and combat.
  const std::vector<Case> cases = {
      {"apply is empty", apply, {}},
      {"the move to the venue is empty", goTo, {}},
      {"the ranking is asked with an empty body", askRank, {}},
      {"the applied teams are asked with an empty body", askTeams, {}},
      {"the battles are asked with an empty body", askBattles, {}},
      {"leaving the venue is empty", out, {}},
      {"a bracket's stage", record, Wire().i32(8).b},
      {"a bet: stage, leader", bet, Wire().i32(4).i64(0x0102030405060708).b},
      {"a watch: the battle", guard, Wire().i32(77).b},
      {"a leave: the battle", quit, Wire().i32(77).b},
      {"the venue's result before the stage", go, Wire().i32(3).i32(16).b},
      {"the standing bet", betrole, Wire().i64(9).b},
      {"the code before the teams", teams,
       Wire().i32(1).i32(1).i64(5).str("甲").str("jia3").i32(1200).b},
      {"a ranked team: rank, three ids, three names, three pinyins", rank,
       Wire()
           .i32(1)
           .i32(1)
           .i64(1)
           .i64(2)
           .i64(3)
           .str("a")
           .str("b")
           .str("c")
           .str("A")
           .str("B")
           .str("C")
           .b},
      {"a battle: id, stage, count, each team's leader before its names and pinyins", battles,
       Wire()
           .i32(1)
           .i32(3)
           .i32(4)
           .i32(2)
           .i64(10)
           .str("a")
           .str("A")
           .str("")
           .str("")
           .str("")
           .str("")
           .i64(20)
           .str("")
           .str("")
           .str("")
           .str("")
           .str("f")
           .str("F")
           .b},
  };
  const auto reg = Reg();
  // Each body is checked in both directions, and the label names the row that failed.
  for (const Case& c : cases) EXPECT_TRUE(RoundTrips(reg, c.msg, c.body)) << c.what;
}

TEST(AllServerFightMsgTest, TheBracketReadsBackWithItsPairingsAndBetMaps) {
  // One result, eight list counts and fifteen map counts make 24 numbers of four bytes each, which
  // is 96.
  EXPECT_EQ(Body(SCheckBattleRecord{}).size(), 96u);
  SCheckBattleRecord r;
  r.checkcounterresult = SCheckBattleRecord::Success;
  LeaderInfo a;
  a.wintimes = 2;
  a.losetimes = 1;
  a.leaderid = 11;
  a.roleid3 = 13;
  a.leadername = "甲";
  a.rolename3 = "丙";
  a.rolenamepinyin3 = "bing3";
  // Only pairing 3 is filled, so a list written or read out of order would turn up under another
  // number.
  r.counterlist3 = {a};
  // The digits in the field name are the stage and the pairing: this map is read back as Bets(8,
  // 3). The final stage has a single pairing, so its map carries only the 2 and is read as Bets(2,
  // 1).
  r.betleaderid2sets83[11].betrole = {7, 9};
  r.betleaderid2sets2[5].betrole = {1};
  // The decoder hands back a general message pointer. The cast gives null for any other type, and
  // the assertion after it stops the test before the pointer is used.
  auto back = std::dynamic_pointer_cast<SCheckBattleRecord>(
      Decode(Reg(), SCheckBattleRecord::TYPE, Body(r)));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Pairing(3)->size(), 1u);
  const LeaderInfo& team = back->Pairing(3)->front();
  EXPECT_EQ(team.leadername, "甲");
  EXPECT_EQ(team.rolename3, "丙");
  EXPECT_EQ(team.rolenamepinyin3, "bing3");
  EXPECT_EQ(team.roleid3, 13);
  EXPECT_EQ(team.losetimes, 1);
  EXPECT_TRUE(back->Pairing(1)->empty());
  EXPECT_EQ(back->Bets(8, 3)->at(11).betrole, (std::set<std::int64_t>{7, 9}));
  EXPECT_EQ(back->Bets(2, 1)->size(), 1u);
  // A map that exists but received no bets is an empty map, not a null pointer; null is kept for
  // stages and pairings that do not exist.
  EXPECT_EQ(back->Bets(16, 1)->size(), 0u);
  // Pairings and maps outside a stage are none.
  EXPECT_EQ(back->Pairing(0), nullptr);
  // Pairings run from 1 to 8. For the bets the limit is half the stage, so stage 8 ends at pairing
  // 4 and stage 2 at pairing 1, while 3 is no stage at all.
  EXPECT_EQ(back->Pairing(9), nullptr);
  EXPECT_EQ(back->Bets(8, 5), nullptr);
  EXPECT_EQ(back->Bets(2, 2), nullptr);
  EXPECT_EQ(back->Bets(3, 1), nullptr);
}

TEST(AllServerFightMsgTest, ARepeatedBetKeyOrAShortBodyIsADecodeFault) {
  const auto reg = Reg();
  // The map announces two entries, both with the key 11 and an empty set of bettors. The rest of
  // the body is complete, so the repeated key is the only thing that can make the decoding throw.
  EXPECT_ANY_THROW(Decode(reg, SCheckBattleRecord::TYPE,
                          BracketWithFirstMap(Wire().i32(2).i64(11).i32(0).i64(11).i32(0))));
  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // Each body is a correct beginning that stops too early. The bracket, for example, promises
  // three teams in its first list and then ends, and the standing bet offers four bytes where
  // eight are read.
  const std::vector<Case> cases = {
      {"a bracket cut after its first counts", SCheckBattleRecord::TYPE, Wire().i32(1).i32(3).b},
      {"the venue's result without its stage", SGoToFOP::TYPE, Wire().i32(3).b},
      {"a standing bet of four bytes", SBetrole::TYPE, Wire().i32(9).b},
      {"a battle cut after its counts", SPreGuard::TYPE, Wire().i32(1).i32(3).i32(4).i32(2).b},
      {"an applied team without its combat", SCheckHasAppliedTeams::TYPE,
       Wire().i32(1).i32(1).i64(5).str("甲").str("jia3").b},
  };
  for (const Case& c : cases) EXPECT_ANY_THROW(Decode(reg, c.type, c.body)) << c.what;
}

TEST(AllServerFightMsgTest, ABettorTwiceCountsOnceAndEqualBattlesAreAllKept) {
  const auto reg = Reg();
  // The map has one entry, key 11, whose set announces two bettors, 7 and 7. Unlike a repeated
  // key, a repeated bettor is no fault and the set ends up as {7}.
  auto bracket = std::dynamic_pointer_cast<SCheckBattleRecord>(
      Decode(reg, SCheckBattleRecord::TYPE,
             BracketWithFirstMap(Wire().i32(1).i64(11).i32(2).i64(7).i64(7))));
  ASSERT_NE(bracket, nullptr);
  EXPECT_EQ(bracket->betleaderid2sets161.at(11).betrole, (std::set<std::int64_t>{7}));

  // One battle is three numbers, then for each of the two teams a leader id and six strings, a
  // name and a pinyin for each of its three members. The first team's strings are all "n" and the
  // second's all "m".
  Wire one;
  one.i32(3).i32(4).i32(1).i64(10);
  for (int i = 0; i < 6; ++i) one.str("n");
  one.i64(20);
  for (int i = 0; i < 6; ++i) one.str("m");
  Wire twice;
  twice.i32(2);
  twice.bytes(one.b).bytes(one.b);
  auto battles = std::dynamic_pointer_cast<SPreGuard>(Decode(reg, SPreGuard::TYPE, twice.b));
  ASSERT_NE(battles, nullptr);
  // The battles form a list and not a set, so two identical records stay two entries.
  ASSERT_EQ(battles->battleIdInfos.size(), 2u);
  // The sixth name belongs to the second team, so reading "m" from the second record shows that
  // the first was consumed to its exact end.
  EXPECT_EQ(battles->battleIdInfos[1].rolename6, "m");
}

}  // namespace

}  // namespace all_server_fight_msg_test
