/*
 * Enters the batch start, batch end and test drop messages in the registry.
 */
#include "net/DropMsg.h"

#include "net/MessageRegistry.h"

namespace drop::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SDropStart, SDropEnd, STestDrop>();
}

}  // namespace drop::msg
