/*
 * Adds the six forge messages, both requests and answers, to the given registry.
 */
#include "features/bag/ForgeMsg.h"

#include "net/MessageRegistry.h"

namespace forge::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CForge, SForge, CEnterForge, SEnterForge, CLeaveForge, SLeaveForge>();
}

}  // namespace forge::msg
