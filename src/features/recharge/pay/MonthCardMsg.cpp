/*
 * Adds the single month card message to the message registry.
 */
#include "features/recharge/pay/MonthCardMsg.h"

#include "net/MessageRegistry.h"

namespace monthcard::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SMonthCard>();
}

}  // namespace monthcard::msg
