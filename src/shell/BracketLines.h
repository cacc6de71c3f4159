#pragma once
// The one description of a knockout bracket's line, shared by the tournaments' lobbies and
// venues: pairing k's number, its teams (none, one without an opponent, or two), the team that
// advances (read from the team at position 0: 2 wins, or 2 losses for position 1) and, in a
// lobby, the bet mark of an unfought pairing of two teams: "bet placed" when the player's role
// is among the pairing's bettors, else the invitation while the player has no standing bet.
// More than two teams give an empty line. The spoken line speaks the names players chose as
// text. Each tournament says how its team is named (its members' names) and counts the bets.

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

// Strings-table texts of the bracket.
inline constexpr int TTS_CHANGCI = 8444;
inline constexpr int TTS_COUNTERISNULL = 8445;
inline constexpr int TTS_COUNTER = 8446;
inline constexpr int TTS_OPPONENTISNULL = 8447;
inline constexpr int TTS_PROMOTETEAM = 8449;
inline constexpr int TTS_CLICKXIAZHU = 8450;
inline constexpr int TTS_YIXIAZHU = 8482;
inline constexpr int TTS_NOBATTLERECORD = 8410;

struct BracketLine {
  std::string shown;
  std::string spoken;
};

// One team of a pairing as the line uses it: its members' text, shown and spoken, its leader's
// name and pinyin, the pairing's score from its side and the leader's id.
struct BracketTeam {
  std::string shown;
  std::string spoken;
  std::string leadername;
  std::string leadernamepinyin;
  int wintimes = 0;
  int losetimes = 0;
  // The leader's id, which names the team in bets.
  std::int64_t leaderid = 0;
};

// The bet mark's inputs: how many of the pairing's bet sets hold the player's role, and the
// player's standing bet (0: none).
struct BracketBets {
  int mine = 0;
  std::int64_t standingBet = 0;
};

// The pairings of a stage (16: 8, 8: 4, 4: 2, 2: 1); 0 for any other value.
int PairingsOf(int stage);
// A name a player chose, spoken as text.
std::string SpokenName(const std::string& name, const std::string& pinyin);
// Pairing k's line; `bets` null for no bet mark (a venue).
BracketLine BracketLineOf(int k, const std::vector<BracketTeam>& teams, const BracketBets* bets);

// The teams of a pairing's list as the line uses them, each named by `text(team, tts)`.
template <class Team, class Text>
std::vector<BracketTeam> TeamsOf(const std::vector<Team>& pairing, Text text) {
  std::vector<BracketTeam> teams;
  for (const Team& t : pairing)
    teams.push_back({text(t, false), text(t, true), t.leadername, t.leadernamepinyin, t.wintimes,
                     t.losetimes, t.leaderid});
  return teams;
}

// The bet sets of a pairing's map (leader id to a record whose member `set` holds the bettors)
// that hold `roleId`; 0 for no map.
template <class BetMap, class Member>
int BetSetsHolding(const BetMap* bets, std::int64_t roleId, Member set) {
  int n = 0;
  if (bets != nullptr)
    for (const auto& entry : *bets) n += (entry.second.*set).count(roleId) != 0;
  return n;
}

}  // namespace shell
