/*
 * Adds the four message types of the spending activity to the caller's registry.
 */
#include "features/recharge/welfare/AccCostMsg.h"

#include "net/MessageRegistry.h"

namespace acccost::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SAccCost, CAccCostGetReward, SAccCostGetReward, SAccCostClose>();
}

}  // namespace acccost::msg
