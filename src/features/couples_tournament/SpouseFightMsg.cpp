#include "features/couples_tournament/SpouseFightMsg.h"

#include "net/BracketLists.h"
#include "net/MessageRegistry.h"

namespace spousefight::msg {

const std::vector<SpouseLeaderInfo>* SCheckSpouseBattleRecord::Pairing(int k) const {
  return Net::PairingOf(*this, k);
}
std::vector<SpouseLeaderInfo>* SCheckSpouseBattleRecord::Pairing(int k) {
  return Net::PairingOf(*this, k);
}
const BetMap* SCheckSpouseBattleRecord::Bets(int stage, int k) const {
  return Net::BetsOf(*this, stage, k);
}
BetMap* SCheckSpouseBattleRecord::Bets(int stage, int k) {
  return Net::BetsOf(*this, stage, k);
}

bool SCheckSpouseBattleRecord::Empty() const {
  for (int k = 1; k <= 8; ++k)
    if (!Pairing(k)->empty()) return false;
  return true;
}

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CApplySpouse, SApplySpouse, CGoToSpouse, SGoToSpouse, CCheckSpouseRank,
                  SCheckSpouseRank, CCheckSpouseBattleRecord, SCheckSpouseBattleRecord,
                  CCheckSpouseHasAppliedTeams, SCheckSpouseHasAppliedTeams, CSpouseBet, SSpouseBet,
                  SSpouseBetrole, SSpousePlayAudio>();
}

}  // namespace spousefight::msg
