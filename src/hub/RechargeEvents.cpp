/*
 * Defines the payment result events and registers their common Reset under kApp. Channels differ
 * in shape: some outcomes have an event of their own, others arrive as a code.
 */
#include "hub/RechargeEvents.h"

engine::Event<int> RechargeEvents::OnWXPayErrCode{"RechargeEvents.OnWXPayErrCode"};
engine::Event<int> RechargeEvents::OnAlipayCode{"RechargeEvents.OnAlipayCode"};
engine::Event<> RechargeEvents::OnIOSPayFailed{"RechargeEvents.OnIOSPayFailed"};
engine::Event<int> RechargeEvents::OnIOSPayError{"RechargeEvents.OnIOSPayError"};
engine::Event<> RechargeEvents::OnIOSPayCanceled{"RechargeEvents.OnIOSPayCanceled"};
// One event covers the three Google outcomes, so listeners must look at the code: a cancelled
// purchase arrives as -2, whereas the iOS cancel has its own event without a value.
engine::Event<int> RechargeEvents::OnGooglePayError{"RechargeEvents.OnGooglePayError"};
engine::Event<> RechargeEvents::OnGetDoubleGold{"RechargeEvents.OnGetDoubleGold"};
engine::Event<int, int> RechargeEvents::OnChargeSuccess{"RechargeEvents.OnChargeSuccess"};
engine::Event<> RechargeEvents::OnBuyOneRMBSucceed{"RechargeEvents.OnBuyOneRMBSucceed"};

void RechargeEvents::Reset() {
  OnWXPayErrCode.Clear();
  OnAlipayCode.Clear();
  OnIOSPayFailed.Clear();
  OnIOSPayError.Clear();
  OnIOSPayCanceled.Clear();
  OnGooglePayError.Clear();
  OnGetDoubleGold.Clear();
  OnChargeSuccess.Clear();
  OnBuyOneRMBSucceed.Clear();
}

const engine::Resets::Entry kRechargeEventsResetEntry{"RechargeEvents", engine::Resets::kApp,
                                                      &RechargeEvents::Reset};
