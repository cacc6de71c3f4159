// The couples tournament's manager and its bracket lines, on the fake strings table: the
// requests it sends, the stage kept whatever the venue's result, lists replaced as a whole, the
// standing bet kept without an event, everything forgotten at a logout; and the table of
// pairings × bettors → the shown and spoken line.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/couples_tournament/SpouseBracket.h"
#include "features/couples_tournament/SpouseFightMgr.h"
#include "features/couples_tournament/SpouseFightMsg.h"
#include "login/PanelTestEnv.h"
#include "support/SentRequests.h"

namespace spouse_fight_mgr_test {

namespace {

using namespace spousefight::msg;
using couples::SpouseFightEvent;
using couples::SpouseFightMgr;

// The names follow from the tag: Couple("a", 1) is led by "aL" and made up of "a1" and "a2". With
// won and lost at 0 the pairing counts as unfought.
SpouseLeaderInfo Couple(const std::string& tag, std::int64_t leader, int won = 0, int lost = 0) {
  SpouseLeaderInfo c;
  c.wintimes = won;
  c.losetimes = lost;
  c.leaderid = leader;
  c.leadername = tag + "L";
  c.rolename1 = tag + "1";
  c.rolename2 = tag + "2";
  return c;
}

class SpouseFightMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    SetStrings({{couples::TTS_CHANGCI, "[{0}]"},
                {couples::TTS_COUNTERISNULL, "empty"},
                {couples::TTS_COUNTER, " vs "},
                {couples::TTS_OPPONENTISNULL, " bye"},
                {couples::TTS_PROMOTETEAM, " up:{0}"},
                {couples::TTS_CLICKXIAZHU, " bet?"},
                {couples::TTS_YIXIAZHU, " bet!"},
                {couples::TTS_PLAYERTHREE, "{0}&{1}"}});
    SpouseFightMgr::Reset();
    SpouseFightMgr::Instance().Init();
  }
  // Handlers added by a test capture its local variables by reference, so they must be gone from
  // the static events before another test handles a message.
  void TearDown() override {
    SpouseFightMgr::Reset();
    SpouseFightEvent::Reset();
    PanelTest::TearDown();
  }
  SpouseFightMgr& Mgr() { return SpouseFightMgr::Instance(); }
};

// The arguments go into the messages unchanged: a fight of 0 is sent as 0 and not replaced by the
// stage the manager keeps.
TEST_F(SpouseFightMgrTest, RequestsGoOutAsTheyAre) {
  Mgr().CheckSpouseBattleRecord(0);
  auto record = testsupport::TakeSent<CCheckSpouseBattleRecord>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->fight, 0);
  Mgr().SpouseBet(8, 42);
  auto bet = testsupport::TakeSent<CSpouseBet>();
  ASSERT_NE(bet, nullptr);
  EXPECT_EQ(bet->fight, 8);
  EXPECT_EQ(bet->betleaderid, 42);
  Mgr().ApplySpouse();
  EXPECT_NE(testsupport::TakeSent<CApplySpouse>(), nullptr);
  Mgr().GoToSpouse();
  EXPECT_NE(testsupport::TakeSent<CGoToSpouse>(), nullptr);
}

TEST_F(SpouseFightMgrTest, RepliesAreKeptAndHandedOnAndALogoutForgetsThem) {
  std::vector<int> went;
  SpouseFightEvent::OnGoToSpouseFOP.Add([&](int r) { went.push_back(r); });
  SGoToSpouse go;
  // A refused entry still brings the stage. The manager stores 8 and hands the refusal on as the
  // event's argument, so a listener must look at the result and not at the stage.
  go.result = SGoToSpouse::TimeIsOut;
  go.spousefight = 8;
  go.handle();
  EXPECT_EQ(Mgr().spouseFight(), 8);
  EXPECT_EQ(went, (std::vector<int>{SGoToSpouse::TimeIsOut}));
  // Lists are replaced whole, an empty one too, and announced.
  int applied = 0;
  SpouseFightEvent::OnSCheckSpouseHasAppliedTeams.Add([&] { ++applied; });
  SCheckSpouseHasAppliedTeams teams;
  teams.listteaminfo.resize(3);
  teams.handle();
  // const auto makes a copy here, so the three entries survive the empty reply that follows. A
  // reference to the manager's list could not show that the list was replaced.
  const auto kept = Mgr().GetListSpouseApplyinfo();
  SCheckSpouseHasAppliedTeams none;
  none.handle();
  EXPECT_EQ(kept.size(), 3u);
  EXPECT_TRUE(Mgr().GetListSpouseApplyinfo().empty());
  EXPECT_EQ(applied, 2);
  // The standing bet has no event.
  SSpouseBetrole betrole;
  betrole.betrole = 77;
  betrole.handle();
  EXPECT_EQ(Mgr().mSpouseBetrole(), 77);
  // Two rows are put in first, so that the empty ranking after ClearRoleState proves something.
  SCheckSpouseRank rank;
  rank.listrank.resize(2);
  rank.handle();
  Mgr().ClearRoleState();
  EXPECT_EQ(Mgr().spouseFight(), 0);
  EXPECT_EQ(Mgr().mSpouseBetrole(), 0);
  EXPECT_TRUE(Mgr().GetListSpouseRank().empty());
}

TEST_F(SpouseFightMgrTest, PairingsAndBettorsMakeTheseLines) {
  const std::int64_t me = 500;
  // Keys are couple leaders and values the sets of bettors: in mine, player 500 has bet on both
  // leader 1 and leader 2; in others, only player 3 has bet on leader 1.
  BetMap mine{{1, {{me, 3}}}, {2, {{me}}}};
  BetMap others{{1, {{3}}}};
  struct Case {
    const char* what;
    std::vector<SpouseLeaderInfo> pairing;
    const BetMap* bets;
    std::int64_t standing;
    bool marks;  // the lobby's line (the venue marks nothing)
    std::string shown;
  };
  // The number of couples decides first: none, a bye, a pairing, or an empty text for three. Two
  // wins then mean an advance. The result of a pairing is read from its first couple: wins 1 and
  // losses 2 there put "bL" through, though the second couple's own counts stay 0. Bet marks come
  // last and need an unfought pairing, so a score of 1 to 1 has neither an advance nor a mark.
  const std::vector<Case> cases = {
      {"no couple", {}, nullptr, 0, true, "[3]empty"},
      {"a bye", {Couple("a", 1)}, nullptr, 0, true, "[3]a1&a2 bye"},
      {"a bye that advanced", {Couple("a", 1, 2)}, nullptr, 0, true, "[3]a1&a2 bye up:aL"},
      {"unfought, no bet of mine: the prompt",
       {Couple("a", 1), Couple("b", 2)},
       &others,
       0,
       true,
       "[3]a1&a2 vs b1&b2 bet?"},
      {"unfought, my bet in two sets: one mark",
       {Couple("a", 1), Couple("b", 2)},
       &mine,
       0,
       true,
       "[3]a1&a2 vs b1&b2 bet!"},
      {"unfought, a standing bet elsewhere: no mark",
       {Couple("a", 1), Couple("b", 2)},
       &others,
       9,
       true,
       "[3]a1&a2 vs b1&b2"},
      {"the venue marks nothing",
       {Couple("a", 1), Couple("b", 2)},
       &mine,
       0,
       false,
       "[3]a1&a2 vs b1&b2"},
      {"first won",
       {Couple("a", 1, 2, 1), Couple("b", 2)},
       &mine,
       0,
       true,
       "[3]a1&a2 vs b1&b2 up:aL"},
      {"second won",
       {Couple("a", 1, 1, 2), Couple("b", 2)},
       &mine,
       0,
       true,
       "[3]a1&a2 vs b1&b2 up:bL"},
      {"one each: no advance, no mark",
       {Couple("a", 1, 1, 1), Couple("b", 2)},
       &mine,
       0,
       true,
       "[3]a1&a2 vs b1&b2"},
      {"three couples: an empty line",
       {Couple("a", 1), Couple("b", 2), Couple("c", 3)},
       nullptr,
       0,
       true,
       ""},
  };
  for (const Case& c : cases) {
    // standing holds the player's bet as a couple leader's id, 0 for none. With 9, a leader
    // outside this pairing, the prompt is withheld as well as the mark.
    couples::BetMark mark{c.bets, me, c.standing};
    const couples::BracketLine line =
        couples::BracketLineOf(3, c.pairing, c.marks ? &mark : nullptr);
    EXPECT_EQ(line.shown, c.shown) << c.what;
  }
  // The spoken line spells the number and speaks chosen names as text.
  SpouseLeaderInfo odd = Couple("x", 1, 2);
  odd.rolename1 = "x#5#";
  // No mark is passed, yet " up:xL" appears: the advance depends on the two wins alone. The number
  // 12 is spelled 十二 inside the "[{0}]" text.
  const couples::BracketLine line = couples::BracketLineOf(12, {odd}, nullptr);
  EXPECT_EQ(line.spoken, "[十二]x\uFF035\uFF03&x2 bye up:xL");
}

}  // namespace

}  // namespace spouse_fight_mgr_test
