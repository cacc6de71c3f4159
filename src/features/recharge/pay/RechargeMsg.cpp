/*
 * Enters the purchase messages declared in the header into the registry it is given, in one call
 * and keeping no state of its own.
 */
#include "features/recharge/pay/RechargeMsg.h"

#include "net/MessageRegistry.h"

namespace recharge::msg {

void RegisterPurchases(Net::MessageRegistry& registry) {
  // The list is kept by hand: declaring a message in the header does not add it here, so a new one
  // needs its name in both places.
  registry.AddAll<
      SRecharge, SEnableRecharge, CAlipaySubmitOrder, SAlipaySubmitOrder, SShowFirstRecharge,
      STodayRecharge, SStageRecharge, SAddNewTodayRecharge, SAddNewStageRecharge,
      CGetTodayRechargeReward, SGetTodayRechargeReward, CGetStageRechargeReward,
      SGetStageRechargeReward, CWeiXinPaySubmitOrder, SWeiXinPaySubmitOrder, SWeiXinPrepay,
      SOneRMBRecharge, SPermanentRecharge, SAddNewPermanentRecharge, CGetPermanentRechargeReward,
      SGetPermanentRechargeReward, CRechargeGetRebate, SRechargeGetRebate, SAddTwoForOne,
      SRemoveTwoForOne, STwoForOnes, SSingleRecharge, SSingleRechargeOpen, SSingleRechargeClose,
      SSingleRechargeChangeTimes, CIOSPaySubmitOrder, SIOSPaySubmitOrder, CXsollaPay, SXsollaPay>();
}

}  // namespace recharge::msg
