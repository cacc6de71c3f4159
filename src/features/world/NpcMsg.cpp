/*
 * Adds the NPC messages of both directions to the registry in a single call.
 */
#include "features/world/NpcMsg.h"

#include "net/MessageRegistry.h"

namespace npc::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SNpcInfos, SStationNpcs, SOpenStationMaps, SAddNpc, SRemoveNpc, SUpdateNpc,
                  CBattleService, SBattleService>();
}

}  // namespace npc::msg
