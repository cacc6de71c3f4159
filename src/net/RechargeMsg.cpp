/*
 * Registers the two purchase messages, 0x1100020 and 0x1100021, for creation by type id.
 */
#include "net/RechargeMsg.h"

#include "net/MessageRegistry.h"

namespace recharge::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CNewIosPay, CGooglePay>();
}

}  // namespace recharge::msg
