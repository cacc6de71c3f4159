/*
 * Enters the request and server message types of the three recharge activities in the registry it
 * is given; a message struct added to the header needs a place in this list too.
 */
#include "features/recharge/welfare/RechargeActivityMsg.h"

#include "net/MessageRegistry.h"

namespace recharge::msg {

void RegisterActivities(Net::MessageRegistry& registry) {
  registry.AddAll<STodayRecharge, SStageRecharge, SAddNewTodayRecharge, SAddNewStageRecharge,
                  CGetTodayRechargeReward, SGetTodayRechargeReward, CGetStageRechargeReward,
                  SGetStageRechargeReward, SPermanentRecharge, SAddNewPermanentRecharge,
                  CGetPermanentRechargeReward, SGetPermanentRechargeReward>();
}

}  // namespace recharge::msg
