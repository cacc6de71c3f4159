#pragma once
// DealEvents: the answers of the host's price and diamond-number dialogs, joined by the trading
// house, kongfu-soul and bag screens while they wait. They sit in the hub: the login road raises
// them, the features join them.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class DealEvents {
 public:
  // The typed price (0 or more).
  static inline engine::Event<int> OnInputDealPriceEnd{"DealEvents.OnInputDealPriceEnd"};
  // The dialog was cancelled (or its text was not a price).
  static inline engine::Event<> OnCancelInputDealPrice{"DealEvents.OnCancelInputDealPrice"};
  // The typed number of diamonds (0 or more).
  static inline engine::Event<int> OnInputDiamondNumberEnd{"DealEvents.OnInputDiamondNumberEnd"};
  static inline engine::Event<> OnCancelInputDiamondNumber{"DealEvents.OnCancelInputDiamondNumber"};
  // The trading house's answer to a put-away (deal.msg.SPutaway result: 0 done, 3 too many on
  // sale, 6 too little silver, 7 not traded).
  static inline engine::Event<int> OnPutaway{"DealEvents.OnPutaway"};

  static void Reset() {
    OnInputDealPriceEnd.Clear();
    OnCancelInputDealPrice.Clear();
    OnInputDiamondNumberEnd.Clear();
    OnCancelInputDiamondNumber.Clear();
    OnPutaway.Clear();
  }
};

inline const engine::Resets::Entry kDealEventsResetEntry{"DealEvents", engine::Resets::kApp,
                                                         &DealEvents::Reset};
