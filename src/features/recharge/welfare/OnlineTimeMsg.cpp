/*
 * Enters the four online-time message types, client and server, in the given registry.
 */
#include "features/recharge/welfare/OnlineTimeMsg.h"

#include "net/MessageRegistry.h"

namespace onlinetime::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SOnlineTimeInfo, SOnlineTimeOpen, SOnlineTimeReward, COnlineTimeReward>();
}

}  // namespace onlinetime::msg
