// The tournament's bracket lines on the fake strings table: the table of pairing × score × bet
// sets × standing bet → the shown line (marks from the first team's score only, the bet mark
// only at 0-0, the invitation only without a standing bet, none at the venue, an empty line for
// more than two teams), the spoken twin, a stage's lines from a reply with the stage's own bet
// maps, and which replies bring a bracket.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/tournament/AllServerFightMsg.h"
#include "features/tournament/TournamentBracket.h"
#include "login/PanelTestEnv.h"

namespace tournament_bracket_test {

namespace {

using namespace allserverfight::msg;

LeaderInfo Team(const std::string& tag, std::int64_t leader, int won = 0, int lost = 0) {
  LeaderInfo t;
  t.wintimes = won;
  t.losetimes = lost;
  t.leaderid = leader;
  t.leadername = tag + "L";
  t.rolename1 = tag + "1";
  t.rolename2 = tag + "2";
  t.rolename3 = tag + "3";
  return t;
}

std::vector<std::string> Shown(const std::vector<shell::BracketLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.shown);
  return out;
}

class TournamentBracketTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    SetStrings({{shell::TTS_CHANGCI, "[{0}]"},
                {shell::TTS_COUNTERISNULL, "empty"},
                {shell::TTS_COUNTER, " vs "},
                {shell::TTS_OPPONENTISNULL, " bye"},
                {shell::TTS_PROMOTETEAM, " up:{0}"},
                {shell::TTS_CLICKXIAZHU, " bet?"},
                {shell::TTS_YIXIAZHU, " bet!"},
                {tournament::TTS_PLAYERTHREE, "{0}&{1}&{2}"}});
  }
};

TEST_F(TournamentBracketTest, ScoresBetsAndTheStandingBetMakeTheseLines) {
  const std::int64_t me = 500;
  const BetMap mineOnSecond{{1, {{3}}}, {2, {{me, 4}}}};
  const BetMap mineOnBoth{{1, {{me}}}, {2, {{me}}}};
  const BetMap others{{1, {{3}}}, {2, {{4}}}};
  const auto two = [](int won, int lost) {
    return std::vector<LeaderInfo>{Team("a", 1, won, lost), Team("b", 2)};
  };
  struct Case {
    const char* what;
    std::vector<LeaderInfo> pairing;
    const BetMap* bets;
    std::int64_t standing;
    bool marks;  // the lobby's line (the venue marks nothing)
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"no team", {}, nullptr, 0, true, "[3]empty"},
      {"a bye", {Team("a", 1)}, nullptr, 0, true, "[3]a1&a2&a3 bye"},
      {"a bye that advanced", {Team("a", 1, 2)}, &mineOnBoth, 0, true, "[3]a1&a2&a3 bye up:aL"},
      {"0-0, no bet of mine, no standing bet: the invitation", two(0, 0), &others, 0, true,
       "[3]a1&a2&a3 vs b1&b2&b3 bet?"},
      {"0-0, no bet map at all: the invitation", two(0, 0), nullptr, 0, true,
       "[3]a1&a2&a3 vs b1&b2&b3 bet?"},
      {"0-0, my bet on the second team", two(0, 0), &mineOnSecond, 0, true,
       "[3]a1&a2&a3 vs b1&b2&b3 bet!"},
      {"0-0, my bet in two sets: one mark", two(0, 0), &mineOnBoth, 9, true,
       "[3]a1&a2&a3 vs b1&b2&b3 bet!"},
      {"0-0, a standing bet and none of mine here: no mark", two(0, 0), &others, 9, true,
       "[3]a1&a2&a3 vs b1&b2&b3"},
      {"the venue marks nothing", two(0, 0), &mineOnBoth, 0, false, "[3]a1&a2&a3 vs b1&b2&b3"},
      {"first won", two(2, 1), &others, 0, true, "[3]a1&a2&a3 vs b1&b2&b3 up:aL"},
      {"second won", two(1, 2), &others, 0, true, "[3]a1&a2&a3 vs b1&b2&b3 up:bL"},
      {"1-0 in progress: no advance, no mark", two(1, 0), &mineOnBoth, 0, true,
       "[3]a1&a2&a3 vs b1&b2&b3"},
      {"0-1 in progress: no mark", two(0, 1), &others, 0, true, "[3]a1&a2&a3 vs b1&b2&b3"},
      {"three teams: an empty line",
       {Team("a", 1), Team("b", 2), Team("c", 3)},
       nullptr,
       0,
       true,
       ""},
  };
  const tournament::BetMark lobby{me, 0};
  for (const Case& c : cases) {
    tournament::BetMark mark{me, c.standing};
    const shell::BracketLine line =
        tournament::BracketLineOf(3, c.pairing, c.bets, c.marks ? &mark : nullptr);
    EXPECT_EQ(line.shown, c.shown) << c.what;
  }
  // The second team's own score is never read.
  std::vector<LeaderInfo> odd = two(0, 0);
  odd[1].wintimes = 2;
  EXPECT_EQ(tournament::BracketLineOf(1, odd, &others, &lobby).shown,
            "[1]a1&a2&a3 vs b1&b2&b3 bet?");
  // The spoken line spells the number and speaks chosen names as text.
  LeaderInfo named = Team("x", 1, 2);
  named.rolename2 = "x#5#";
  const shell::BracketLine line = tournament::BracketLineOf(12, {named}, nullptr, nullptr);
  EXPECT_EQ(line.spoken, "[十二]x1&x\uFF035\uFF03&x3 bye up:xL");
}

TEST_F(TournamentBracketTest, AStageReadsItsOwnPairingsAndBetMaps) {
  const std::int64_t me = 500;
  SCheckBattleRecord r;
  r.checkcounterresult = SCheckBattleRecord::Success;
  r.counterlist1 = {Team("a", 1, 2), Team("b", 2)};
  r.counterlist2 = {Team("c", 3), Team("d", 4)};
  r.counterlist5 = {Team("e", 5)};
  // My bet is in pairing 2 of the stage of 8, not of the stage of 4.
  r.betleaderid2sets82[3].betrole = {me};
  const tournament::BetMark mark{me, 0};
  EXPECT_EQ(
      Shown(tournament::StageLines(r, 4, &mark)),
      (std::vector<std::string>{"[1]a1&a2&a3 vs b1&b2&b3 up:aL", "[2]c1&c2&c3 vs d1&d2&d3 bet?"}));
  EXPECT_EQ(Shown(tournament::StageLines(r, 8, &mark)),
            (std::vector<std::string>{"[1]a1&a2&a3 vs b1&b2&b3 up:aL",
                                      "[2]c1&c2&c3 vs d1&d2&d3 bet!", "[3]empty", "[4]empty"}));
  EXPECT_EQ(tournament::StageLines(r, 2, nullptr).size(), 1u);
  EXPECT_TRUE(tournament::StageLines(r, 0, &mark).empty());
  EXPECT_TRUE(tournament::StageLines(r, 3, &mark).empty());
}

TEST_F(TournamentBracketTest, ABracketIsASuccessWithSomeTeamInAnyOfTheEightLists) {
  SCheckBattleRecord none;
  none.checkcounterresult = SCheckBattleRecord::Success;
  EXPECT_FALSE(tournament::HasBracket(none));
  SCheckBattleRecord beyond = none;
  beyond.counterlist5 = {Team("e", 5)};  // outside the stage of 4, still a bracket
  EXPECT_TRUE(tournament::HasBracket(beyond));
  SCheckBattleRecord defeat = beyond;
  defeat.checkcounterresult = SCheckBattleRecord::Defeat;
  EXPECT_FALSE(tournament::HasBracket(defeat));
}

}  // namespace

}  // namespace tournament_bracket_test
