#pragma once
// RechargeEvents: the payment channels' results, raised by the host's answers (the login road)
// and by the recharge subsystem, joined by the payment and main-menu panels. They sit in the hub
// so that the login road and the features meet here without including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class RechargeEvents {
 public:
  // The store's results: a failed purchase, a cancelled one, a failed product query.
  static constexpr int GooglePayFailed = -1;
  static constexpr int GooglePayCanceled = -2;
  static constexpr int GooglePayRequestFailed = -3;

  // The WeChat payment's error code (0 success).
  static engine::Event<int> OnWXPayErrCode;
  // The Alipay payment's result status.
  static engine::Event<int> OnAlipayCode;
  static engine::Event<> OnIOSPayFailed;
  static engine::Event<int> OnIOSPayError;
  static engine::Event<> OnIOSPayCanceled;
  // GooglePayFailed, GooglePayCanceled or GooglePayRequestFailed.
  static engine::Event<int> OnGooglePayError;
  // The recharge subsystem raises it when the double gold was granted.
  static engine::Event<> OnGetDoubleGold;
  // The server credited a purchase: the recharge product and the gold (or gold leaves) it gave.
  static engine::Event<int, int> OnChargeSuccess;
  // The one-yuan offer was bought.
  static engine::Event<> OnBuyOneRMBSucceed;

  static void Reset();
};
