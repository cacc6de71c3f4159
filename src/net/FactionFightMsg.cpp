/*
 * Cuts a round's flat match list into its two divisions, and enters the family's message classes
 * in the registry.
 */
#include "net/FactionFightMsg.h"

#include "net/MessageRegistry.h"

namespace factionfight::msg {

Divisions SplitDivisions(const std::vector<MsgFactionFight>& matches, std::size_t roundMatches) {
  Divisions out;
  // This test also keeps the iterator ranges below inside the list.
  if (roundMatches == 0 || matches.size() < roundMatches) return out;
  // With roundMatches 8 and ten matches, half is 4: jia gets indexes 0 to 3, yi gets 4 to 7, and 8
  // and 9 are left out. An odd count would give yi the extra match.
  const std::size_t half = roundMatches / 2;
  out.jia.assign(matches.begin(), matches.begin() + static_cast<std::ptrdiff_t>(half));
  out.yi.assign(matches.begin() + static_cast<std::ptrdiff_t>(half),
                matches.begin() + static_cast<std::ptrdiff_t>(roundMatches));
  return out;
}

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<
      SFactionFightStage, SFactionFightStage16Info, SFactionFightStage8Info,
      SFactionFightStage4Info, SFactionFightStage1Info, SFactionFightTeam, SFactionFightTeamChange,
      CFactionFightBet, SFactionFightBet, CFactionFightWithTeam, SFactionFightWithTeam,
      CFactionFightTeamHP, SFactionFightTeamHP, SFactionFightFactionWin, SFactionFightEnd,
      SFactionFightResult, SFactionFightPrepareReward, SFactionFightPrepareTime,
      SFactionFight16Remind, SFactionFight8Remind, SFactionFight4Remind, SFactionFight1Remind,
      CFactionFightBetNumber, SFactionFightBetNumber, CFactionFightExit, SFactionFightExit>();
}

}  // namespace factionfight::msg
