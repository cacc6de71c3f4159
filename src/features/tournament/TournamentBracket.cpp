/*
 * Turns the teams of a bracket reply into display lines: a stage is walked pairing by pairing, the
 * teams are named, and the shared line builder makes the line. Bet marks are worked out just for a
 * caller that passes a BetMark.
 */
#include "features/tournament/TournamentBracket.h"

#include "app/Utils.h"

using namespace allserverfight::msg;

namespace tournament {

std::string TeamText(const LeaderInfo& t, bool tts) {
  if (!tts) return Utils::GetString(TTS_PLAYERTHREE, {t.rolename1, t.rolename2, t.rolename3});
  return Utils::GetTTSText(TTS_PLAYERTHREE, {shell::SpokenName(t.rolename1, t.rolenamepinyin1),
                                             shell::SpokenName(t.rolename2, t.rolenamepinyin2),
                                             shell::SpokenName(t.rolename3, t.rolenamepinyin3)});
}

std::vector<shell::BracketTeam> TeamsOf(const std::vector<LeaderInfo>& pairing) {
  return shell::TeamsOf(pairing, TeamText);
}

shell::BracketLine BracketLineOf(int k, const std::vector<LeaderInfo>& L, const BetMap* bets,
                                 const BetMark* mark) {
  const std::vector<shell::BracketTeam> teams = TeamsOf(L);
  // Without a mark the bet map is never read, so null bets are fine here.
  if (mark == nullptr) return shell::BracketLineOf(k, teams, nullptr);
  const shell::BracketBets marks{shell::BetSetsHolding(bets, mark->roleId, &Betroles::betrole),
                                 mark->standingBet};
  return shell::BracketLineOf(k, teams, &marks);
}

std::vector<shell::BracketLine> StageLines(const SCheckBattleRecord& record, int stage,
                                           const BetMark* mark) {
  std::vector<shell::BracketLine> lines;
  const int pairings = shell::PairingsOf(stage);
  // Pairings count from 1. The same k picks the team list and the bet map, which keeps a line with
  // its own bets; zero pairings give an empty result.
  for (int k = 1; k <= pairings; ++k)
    lines.push_back(BracketLineOf(k, *record.Pairing(k), record.Bets(stage, k), mark));
  return lines;
}

bool HasBracket(const SCheckBattleRecord& record) {
  return record.HasBracket();
}

}  // namespace tournament
