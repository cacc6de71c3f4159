/*
 * Enters the ten messages of the real-name family into a registry with one AddAll call.
 */
#include "net/VrenkinfoMsg.h"

#include "net/MessageRegistry.h"

namespace vrenkinfo::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CInputInfo, SInputInfo, CRealName, SRealName, SIsReal, SMyRealName,
                  SRealNameTime, SNonageReal, CNonageReal, SMonthRecharge>();
}

}  // namespace vrenkinfo::msg
