/*
 * Enters the five growth-fund message types, client and server, in the given registry.
 */
#include "features/recharge/welfare/FundMsg.h"

#include "net/MessageRegistry.h"

namespace fund::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SFund, CBuyFund, SBuyFund, CGetFundReward, SGetFundReward>();
}

}  // namespace fund::msg
