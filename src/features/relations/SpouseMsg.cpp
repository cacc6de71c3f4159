/*
 * Hands the whole spouse.msg family, requests and answers alike, to the message registry in a
 * single call.
 */
#include "features/relations/SpouseMsg.h"

#include "net/MessageRegistry.h"

namespace spouse::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CSendFlowers, SSendFlowers, CHug, SHug, CKiss, SKiss, CInteractionRecord,
                  SInteractionRecord, SRemind, SIntimacy, STimes, CTodayTimes, STodayTimes>();
}

}  // namespace spouse::msg
