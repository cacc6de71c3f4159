#pragma once
// The knockout tournaments' bracket replies share one shape: a result code, counterlist1 to
// counterlist8 (the pairings of the asked stage, 1 up to half the stage: list k holds pairing
// k's teams, none, one or two) and fifteen bet maps from a team's leader id to its bettors, one
// per pairing of each stage, named betleaderid2sets + stage + pairing (the final's has no
// pairing number), all fifteen in every reply. A bet map that receives a key twice is a decode
// fault (the map reader ends the read). BracketRecord is that body; a tournament's reply derives
// from it and from its message class. PairingOf and BetsOf find the lists by number, const or
// not; a number outside the stage gives null.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Fields.h"

namespace Net {

template <class R>
auto* PairingOf(R& r, int k) {
  using P = decltype(&r.counterlist1);
  P lists[] = {&r.counterlist1, &r.counterlist2, &r.counterlist3, &r.counterlist4,
               &r.counterlist5, &r.counterlist6, &r.counterlist7, &r.counterlist8};
  return k >= 1 && k <= 8 ? lists[k - 1] : P{nullptr};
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

template <class Team, class Bettors>
struct BracketRecord {
  using BetMap = std::map<std::int64_t, Bettors>;
  static constexpr std::int32_t Defeat = 0;
  static constexpr std::int32_t Success = 1;
  std::int32_t checkcounterresult = 0;
  std::vector<Team> counterlist1, counterlist2, counterlist3, counterlist4, counterlist5,
      counterlist6, counterlist7, counterlist8;
  BetMap betleaderid2sets161, betleaderid2sets162, betleaderid2sets163, betleaderid2sets164,
      betleaderid2sets165, betleaderid2sets166, betleaderid2sets167, betleaderid2sets168,
      betleaderid2sets81, betleaderid2sets82, betleaderid2sets83, betleaderid2sets84,
      betleaderid2sets41, betleaderid2sets42, betleaderid2sets2;
  using B = BracketRecord;
  static constexpr auto fields =
      engine::FieldList<&B::checkcounterresult, &B::counterlist1, &B::counterlist2,
                        &B::counterlist3, &B::counterlist4, &B::counterlist5, &B::counterlist6,
                        &B::counterlist7, &B::counterlist8, &B::betleaderid2sets161,
                        &B::betleaderid2sets162, &B::betleaderid2sets163, &B::betleaderid2sets164,
                        &B::betleaderid2sets165, &B::betleaderid2sets166, &B::betleaderid2sets167,
                        &B::betleaderid2sets168, &B::betleaderid2sets81, &B::betleaderid2sets82,
                        &B::betleaderid2sets83, &B::betleaderid2sets84, &B::betleaderid2sets41,
                        &B::betleaderid2sets42, &B::betleaderid2sets2>{};

  // Pairing k (1 to 8) of the bracket; null outside.
  const std::vector<Team>* Pairing(int k) const { return PairingOf(*this, k); }
  std::vector<Team>* Pairing(int k) { return PairingOf(*this, k); }
  // The bet map of pairing k of stage s (16: k 1-8, 8: 1-4, 4: 1-2, 2: 1); null outside.
  const BetMap* Bets(int stage, int k) const { return BetsOf(*this, stage, k); }
  BetMap* Bets(int stage, int k) { return BetsOf(*this, stage, k); }
  // The reply brings a bracket: its result is not Defeat and some pairing list holds a team.
  bool HasBracket() const { return checkcounterresult != Defeat && !Empty(); }
  // No team in any of the eight pairing lists.
  bool Empty() const {
    for (int k = 1; k <= 8; ++k)
      if (!Pairing(k)->empty()) return false;
    return true;
  }
};

}  // namespace Net
