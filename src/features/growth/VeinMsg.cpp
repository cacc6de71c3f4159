/*
 * Registers the six vein messages, requests and answers alike, with the registry it is given.
 */
#include "features/growth/VeinMsg.h"

#include "net/MessageRegistry.h"

namespace vein::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SVeinTypeLevel, CUplevelVein, SUpLevelVein, CAllUplevelVein, SAllUpLevelVein,
                  SVeinBreak>();
}

}  // namespace vein::msg
