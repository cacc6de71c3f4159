#pragma once
// The couples' bracket lines, shared by the lobby and the venue: the shared bracket line
// (shell/BracketLines.h) with a couple named by its two partners.

#include <cstdint>
#include <string>
#include <vector>

#include "features/couples_tournament/SpouseFightMsg.h"
#include "shell/BracketLines.h"

namespace couples {

using spousefight::msg::BetMap;
using spousefight::msg::SpouseLeaderInfo;

// Strings-table texts of the bracket (the shared line's, and a couple's names).
using shell::TTS_CHANGCI;
using shell::TTS_CLICKXIAZHU;
using shell::TTS_COUNTER;
using shell::TTS_COUNTERISNULL;
using shell::TTS_NOBATTLERECORD;
using shell::TTS_OPPONENTISNULL;
using shell::TTS_PROMOTETEAM;
using shell::TTS_YIXIAZHU;
inline constexpr int TTS_PLAYERTHREE = 8841;

using shell::BracketLine;
using shell::PairingsOf;
using shell::SpokenName;

// The bet mark's inputs; none for the venue, which marks nothing.
struct BetMark {
  const BetMap* bets = nullptr;
  std::int64_t roleId = 0;
  std::int64_t standingBet = 0;
};

// A couple as its partners' names (8841), shown or spoken.
std::string CoupleText(const SpouseLeaderInfo& couple, bool tts);
// A pairing's couples as the shared bracket line and the lobby use them.
std::vector<shell::BracketTeam> TeamsOf(const std::vector<SpouseLeaderInfo>& pairing);
// Pairing k's line; `mark` null for no bet mark.
BracketLine BracketLineOf(int k, const std::vector<SpouseLeaderInfo>& pairing, const BetMark* mark);

}  // namespace couples
