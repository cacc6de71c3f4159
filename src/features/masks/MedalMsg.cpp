/*
 * Enters the six medal messages in the registry with one call, in type id order.
 */
#include "features/masks/MedalMsg.h"

#include "net/MessageRegistry.h"

namespace medal::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SMedals, CExchangeMedal, SExchangeMedal, SMedalChanged, SMedalCondition,
                  SMedalConditionChanged>();
}

}  // namespace medal::msg
