#pragma once
// The one description of a bracket line, shared by the lobby and the venue: pairing k's
// number, its couples (none, one without an opponent, or two), the couples that advance (read
// from the couple at position 0: 2 wins, or 2 losses for position 1) and, in the lobby, the
// bet mark of an unfought pairing of two couples. More than two couples give an empty line.
// The spoken line speaks the names players chose as text.

#include <cstdint>
#include <string>
#include <vector>

#include "features/couples_tournament/SpouseFightMsg.h"

namespace couples {

using spousefight::msg::BetMap;
using spousefight::msg::SpouseLeaderInfo;

// Strings-table texts of the bracket.
inline constexpr int TTS_CHANGCI = 8444;
inline constexpr int TTS_COUNTERISNULL = 8445;
inline constexpr int TTS_COUNTER = 8446;
inline constexpr int TTS_OPPONENTISNULL = 8447;
inline constexpr int TTS_PROMOTETEAM = 8449;
inline constexpr int TTS_CLICKXIAZHU = 8450;
inline constexpr int TTS_YIXIAZHU = 8482;
inline constexpr int TTS_PLAYERTHREE = 8841;
inline constexpr int TTS_NOBATTLERECORD = 8410;

struct BracketLine {
  std::string shown;
  std::string spoken;
};

// The bet mark's inputs; none for the venue, which marks nothing.
struct BetMark {
  const BetMap* bets = nullptr;
  std::int64_t roleId = 0;
  std::int64_t standingBet = 0;
};

// The pairings of a stage (16: 8, 8: 4, 4: 2, 2: 1); 0 for any other value.
int PairingsOf(int stage);
// A name a player chose, spoken as text.
std::string SpokenName(const std::string& name, const std::string& pinyin);
// A couple as its partners' names (8841), shown or spoken.
std::string CoupleText(const SpouseLeaderInfo& couple, bool tts);
// The pairing has two couples and its first has neither won nor lost.
bool Unfought(const std::vector<SpouseLeaderInfo>& pairing);
// Pairing k's line; `mark` null for no bet mark.
BracketLine BracketLineOf(int k, const std::vector<SpouseLeaderInfo>& pairing, const BetMark* mark);

}  // namespace couples
