#include "features/couples_tournament/SpouseBracket.h"

#include "app/Utils.h"

namespace couples {

std::string CoupleText(const SpouseLeaderInfo& c, bool tts) {
  if (!tts) return Utils::GetString(TTS_PLAYERTHREE, {c.rolename1, c.rolename2});
  return Utils::GetTTSText(TTS_PLAYERTHREE, {SpokenName(c.rolename1, c.rolenamepinyin1),
                                             SpokenName(c.rolename2, c.rolenamepinyin2)});
}

bool Unfought(const std::vector<SpouseLeaderInfo>& pairing) {
  return pairing.size() == 2 && pairing[0].wintimes == 0 && pairing[0].losetimes == 0;
}

BracketLine BracketLineOf(int k, const std::vector<SpouseLeaderInfo>& L, const BetMark* mark) {
  std::vector<shell::BracketTeam> teams;
  for (const SpouseLeaderInfo& c : L)
    teams.push_back({CoupleText(c, false), CoupleText(c, true), c.leadername, c.leadernamepinyin,
                     c.wintimes, c.losetimes});
  if (mark == nullptr) return shell::BracketLineOf(k, teams, nullptr);
  const shell::BracketBets bets{
      shell::BetSetsHolding(mark->bets, mark->roleId,
                            &spousefight::msg::SpouseBetroles::spousebetrole),
      mark->standingBet};
  return shell::BracketLineOf(k, teams, &bets);
}

}  // namespace couples
