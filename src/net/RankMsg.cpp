/*
 * Registers rank.msg in two separate calls, the leaderboards and the activity rankings; their id
 * ranges do not overlap, so one registry can take both in either order.
 */
#include "net/RankMsg.h"

#include "net/MessageRegistry.h"

namespace rank::msg {

// The 26 classes fill 0x1300000 to 0x1300019 without a gap.
void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CLevelRank, SLevelRank, CMyLevelRank, SMyLevelRank, CGoldRank, SGoldRank,
                  CMyGoldRank, SMyGoldRank, CSilverRank, SSilverRank, CMySilverRank, SMySilverRank,
                  CCombatRank, SCombatRank, CMyCombatRank, SMyCombatRank, CMenpaiCombatRank,
                  SMenpaiCombatRank, CMyMenpaiCombatRank, SMyMenpaiCombatRank, CFactionRank,
                  SFactionRank, CHomeRank, SHomeRank, CMyHomeRank, SMyHomeRank>();
}

// Listing these four in Register too would raise the duplicate error once both have run.
void RegisterActivityRanks(Net::MessageRegistry& registry) {
  registry.AddAll<CActivityRank, SActivityRank, CActivityRankList, SActivityRankList>();
}

}  // namespace rank::msg
