#include "features/couples_tournament/SpouseFightMsg.h"

#include "net/MessageRegistry.h"

namespace spousefight::msg {

namespace {

template <class R>
auto* PairingOf(R& r, int k) {
  switch (k) {
    case 1:
      return &r.counterlist1;
    case 2:
      return &r.counterlist2;
    case 3:
      return &r.counterlist3;
    case 4:
      return &r.counterlist4;
    case 5:
      return &r.counterlist5;
    case 6:
      return &r.counterlist6;
    case 7:
      return &r.counterlist7;
    case 8:
      return &r.counterlist8;
    default:
      return decltype(&r.counterlist1){nullptr};
  }
}

template <class R>
auto* BetsOf(R& r, int stage, int k) {
  using P = decltype(&r.betleaderid2sets2);
  if (k < 1 || k > stage / 2) return P{nullptr};
  switch (stage) {
    case 16: {
      P maps[] = {&r.betleaderid2sets161, &r.betleaderid2sets162, &r.betleaderid2sets163,
                  &r.betleaderid2sets164, &r.betleaderid2sets165, &r.betleaderid2sets166,
                  &r.betleaderid2sets167, &r.betleaderid2sets168};
      return maps[k - 1];
    }
    case 8: {
      P maps[] = {&r.betleaderid2sets81, &r.betleaderid2sets82, &r.betleaderid2sets83,
                  &r.betleaderid2sets84};
      return maps[k - 1];
    }
    case 4:
      return k == 1 ? &r.betleaderid2sets41 : &r.betleaderid2sets42;
    case 2:
      return &r.betleaderid2sets2;
    default:
      return P{nullptr};
  }
}

}  // namespace

const std::vector<SpouseLeaderInfo>* SCheckSpouseBattleRecord::Pairing(int k) const {
  return PairingOf(*this, k);
}
std::vector<SpouseLeaderInfo>* SCheckSpouseBattleRecord::Pairing(int k) {
  return PairingOf(*this, k);
}
const BetMap* SCheckSpouseBattleRecord::Bets(int stage, int k) const {
  return BetsOf(*this, stage, k);
}
BetMap* SCheckSpouseBattleRecord::Bets(int stage, int k) {
  return BetsOf(*this, stage, k);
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
