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
  static inline engine::Event<int> OnWXPayErrCode{"RechargeEvents.OnWXPayErrCode"};
  // The Alipay payment's result status.
  static inline engine::Event<int> OnAlipayCode{"RechargeEvents.OnAlipayCode"};
  static inline engine::Event<> OnIOSPayFailed{"RechargeEvents.OnIOSPayFailed"};
  static inline engine::Event<int> OnIOSPayError{"RechargeEvents.OnIOSPayError"};
  static inline engine::Event<> OnIOSPayCanceled{"RechargeEvents.OnIOSPayCanceled"};
  // GooglePayFailed, GooglePayCanceled or GooglePayRequestFailed.
  static inline engine::Event<int> OnGooglePayError{"RechargeEvents.OnGooglePayError"};
  // The recharge subsystem raises it when the double gold was granted.
  static inline engine::Event<> OnGetDoubleGold{"RechargeEvents.OnGetDoubleGold"};

  static void Reset() {
    OnWXPayErrCode.Clear();
    OnAlipayCode.Clear();
    OnIOSPayFailed.Clear();
    OnIOSPayError.Clear();
    OnIOSPayCanceled.Clear();
    OnGooglePayError.Clear();
    OnGetDoubleGold.Clear();
  }
};

// The lists live in this header: the entry is here too, so it exists wherever they are used.
inline const engine::Resets::Entry kRechargeEventsResetEntry{"RechargeEvents", engine::Resets::kApp,
                                                             &RechargeEvents::Reset};
