/*
 * Enters the referral request and the four server messages in the registry it is given.
 */
#include "features/recharge/welfare/RecommendMsg.h"

#include "net/MessageRegistry.h"

namespace recommend::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SRecommend, CSetRecommend, SSetRecommend, SRecommendedNumChanged,
                  SQualifiedRecommendedNumChanged>();
}

}  // namespace recommend::msg
