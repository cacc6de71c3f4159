/*
 * Hands the eleven spot message types, those of both directions, to the given registry in a single
 * call.
 */
#include "features/world/SpotMsg.h"

#include "net/MessageRegistry.h"

namespace spot::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SSpots, STeleportSpots, SAddSpot, SRemoveSpot, CStartSpotBattle, SStartSpotBattle,
                  CSpotTreeBattle, SSpotTreeBattle, CSpotGetTreasure, SSpotGetTreasure,
                  SFailedInTreasureBattle>();
}

}  // namespace spot::msg
