/*
 * Adapts the couples' data to the shared bracket line: couples become teams named by CoupleText,
 * and the bets become the set of those holding the role.
 */
#include "features/couples_tournament/SpouseBracket.h"

#include "app/Utils.h"

namespace couples {

std::string CoupleText(const SpouseLeaderInfo& c, bool tts) {
  if (!tts) return Utils::GetString(TTS_PLAYERTHREE, {c.rolename1, c.rolename2});
  return Utils::GetTTSText(TTS_PLAYERTHREE, {SpokenName(c.rolename1, c.rolenamepinyin1),
                                             SpokenName(c.rolename2, c.rolenamepinyin2)});
}

std::vector<shell::BracketTeam> TeamsOf(const std::vector<SpouseLeaderInfo>& pairing) {
  return shell::TeamsOf(pairing, CoupleText);
}

BracketLine BracketLineOf(int k, const std::vector<SpouseLeaderInfo>& L, const BetMark* mark) {
  const std::vector<shell::BracketTeam> teams = TeamsOf(L);
  // Without a mark the shared line gets null rather than an empty bet set, so a caller that marks
  // nothing needs no role id or bets.
  if (mark == nullptr) return shell::BracketLineOf(k, teams, nullptr);
  const shell::BracketBets bets{
      shell::BetSetsHolding(mark->bets, mark->roleId,
                            &spousefight::msg::SpouseBetroles::spousebetrole),
      mark->standingBet};
  return shell::BracketLineOf(k, teams, &bets);
}

}  // namespace couples
