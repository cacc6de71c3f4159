/*
 * Enters the seven requests, the five replies to them that carry a result or list, and the two
 * server pushes of the tournament into the given message registry in one call.
 */
#include "features/couples_tournament/SpouseFightMsg.h"

#include "net/MessageRegistry.h"

namespace spousefight::msg {

// Message types missing from this list are not added here, so a new struct in the family needs its
// entry below.
void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CApplySpouse, SApplySpouse, CGoToSpouse, SGoToSpouse, CCheckSpouseRank,
                  SCheckSpouseRank, CCheckSpouseBattleRecord, SCheckSpouseBattleRecord,
                  CCheckSpouseHasAppliedTeams, SCheckSpouseHasAppliedTeams, CSpouseBet, SSpouseBet,
                  SSpouseBetrole, SSpousePlayAudio>();
}

}  // namespace spousefight::msg
