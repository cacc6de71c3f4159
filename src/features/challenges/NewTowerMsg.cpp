/*
 * Adds the newtower message classes to the registry; a new message struct must also join this
 * AddAll list.
 */
#include "features/challenges/NewTowerMsg.h"

#include "net/MessageRegistry.h"

namespace newtower::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SNewTowerTimes, SNewTower, CStartTower, SStartTower, CNewtowerRank, SNewtowerRank,
                  CMyNewtowerRank, SMyNewtowerRank>();
}

}  // namespace newtower::msg
