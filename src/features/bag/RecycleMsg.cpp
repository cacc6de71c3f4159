/*
 * Enters the four recycling messages in the registry the caller passes.
 */
#include "features/bag/RecycleMsg.h"

#include "net/MessageRegistry.h"

namespace recycle::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CRecycle, SRecycle, SRecycleRecord, SAddRecycleRecord>();
}

}  // namespace recycle::msg
