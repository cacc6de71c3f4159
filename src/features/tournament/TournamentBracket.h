#pragma once
// The tournament's bracket lines, shared by the lobby and the venue: the shared bracket line
// (shell/BracketLines.h) with a team named by its three members, one line per pairing of the
// asked stage. The lobby marks an unfought pairing for bets; the venue marks nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "features/tournament/AllServerFightMsg.h"
#include "shell/BracketLines.h"

namespace tournament {

// A team as its members' names.
inline constexpr int TTS_PLAYERTHREE = 8448;

// The bet mark's inputs: the player's role and standing bet (mbetrole, 0: none).
struct BetMark {
  std::int64_t roleId = 0;
  std::int64_t standingBet = 0;
};

// A team as its three members' names (8448), shown or spoken.
std::string TeamText(const allserverfight::msg::LeaderInfo& team, bool tts);
// A pairing's teams as the shared bracket line and the lobby use them.
std::vector<shell::BracketTeam> TeamsOf(
    const std::vector<allserverfight::msg::LeaderInfo>& pairing);
// Pairing k's line; `mark` null for no bet mark, `bets` the pairing's bet map (may be null).
shell::BracketLine BracketLineOf(int k, const std::vector<allserverfight::msg::LeaderInfo>& pairing,
                                 const allserverfight::msg::BetMap* bets, const BetMark* mark);
// The lines of every pairing of `stage` in the reply, in pairing order (none for a value other
// than 16, 8, 4 or 2).
std::vector<shell::BracketLine> StageLines(const allserverfight::msg::SCheckBattleRecord& record,
                                           int stage, const BetMark* mark);
// The reply brings a bracket: its result is not Defeat and some pairing list of the eight holds
// a team.
bool HasBracket(const allserverfight::msg::SCheckBattleRecord& record);

}  // namespace tournament
