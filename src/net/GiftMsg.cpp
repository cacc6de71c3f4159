/*
 * Enters the gift code request and its result in the registry.
 */
#include "net/GiftMsg.h"

#include "net/MessageRegistry.h"

namespace operation::gift::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CGetGift, SGetGift>();
}

}  // namespace operation::gift::msg
