/*
 * Enters the dream point update and the two raiding request and reply pairs in the registry.
 */
#include "net/DreamMsg.h"

#include "net/MessageRegistry.h"

namespace dream::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SUpdateDreamPoint, CGetCanRaidingList, SGetCanRaidingList, CRaiding, SRaiding>();
}

}  // namespace dream::msg
