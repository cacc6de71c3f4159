#include "features/tournament/AllServerFightMsg.h"

#include "net/BracketLists.h"
#include "net/MessageRegistry.h"

namespace allserverfight::msg {

const std::vector<LeaderInfo>* SCheckBattleRecord::Pairing(int k) const {
  return Net::PairingOf(*this, k);
}
std::vector<LeaderInfo>* SCheckBattleRecord::Pairing(int k) {
  return Net::PairingOf(*this, k);
}
const BetMap* SCheckBattleRecord::Bets(int stage, int k) const {
  return Net::BetsOf(*this, stage, k);
}
BetMap* SCheckBattleRecord::Bets(int stage, int k) {
  return Net::BetsOf(*this, stage, k);
}

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CApplyFight, SApplyFight, CGoToFOP, SGoToFOP, SGoOutFOP, CCheckRank, SCheckRank,
                  CCheckBattleRecord, SCheckBattleRecord, CCheckHasAppliedTeams,
                  SCheckHasAppliedTeams, SFight, CBet, SBet, SBetrole, SPlayAudio, CPreGuard,
                  SPreGuard, CGuard, SGuard, CQuitGuard>();
}

}  // namespace allserverfight::msg
