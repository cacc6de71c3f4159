/*
 * Adds the activity notice request and its reply to the caller's registry.
 */
#include "features/recharge/welfare/ActivityNoticeMsg.h"

#include "net/MessageRegistry.h"

namespace activitynotice::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CCheckActivity, SCheckActivity>();
}

}  // namespace activitynotice::msg
