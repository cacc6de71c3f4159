/*
 * Hands the tournament's twenty-one message types, requests and replies alike, to the message
 * registry in one call, in the order of their type ids.
 */
#include "features/tournament/AllServerFightMsg.h"

#include "net/MessageRegistry.h"

namespace allserverfight::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CApplyFight, SApplyFight, CGoToFOP, SGoToFOP, SGoOutFOP, CCheckRank, SCheckRank,
                  CCheckBattleRecord, SCheckBattleRecord, CCheckHasAppliedTeams,
                  SCheckHasAppliedTeams, SFight, CBet, SBet, SBetrole, SPlayAudio, CPreGuard,
                  SPreGuard, CGuard, SGuard, CQuitGuard>();
}

}  // namespace allserverfight::msg
