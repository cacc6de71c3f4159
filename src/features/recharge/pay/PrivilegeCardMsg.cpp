/*
 * Registers the three privilege card messages with the registry the network layer uses.
 */
#include "features/recharge/pay/PrivilegeCardMsg.h"

#include "net/MessageRegistry.h"

namespace privilegecard::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SPrivilegeCard, SOpenPrivilegeCard, SClosePrivilegeCard>();
}

}  // namespace privilegecard::msg
