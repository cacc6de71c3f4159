/*
 * Adds the tower's message classes, both directions, to the network registry in one call; new
 * classes join this list.
 */
#include "features/challenges/TowerMsg.h"

#include "net/MessageRegistry.h"

namespace tower::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<STower, CTowerWeekRank, STowerWeekRank, CMyTowerRank, SMyTowerRank, CChangeTimes,
                  SChangeTimes, CClimbTower, SClimbTower, SFinishClimb, CKeyClimbToMax,
                  SKeyClimbToMax>();
}

}  // namespace tower::msg
