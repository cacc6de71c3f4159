/*
 * Adds the six daily sign-in message types, requests and replies alike, to the given registry.
 */
#include "features/recharge/welfare/SignMsg.h"

#include "net/MessageRegistry.h"

namespace sign::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SEveryDaySignInfo, SEveryDaySignOpen, SEveryDaySignReward, CEveryDaySignReward,
                  SEveryDaySignFullReward, CEveryDaySignFullReward>();
}

}  // namespace sign::msg
