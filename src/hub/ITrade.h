#pragma once
// ITrade: what the trade subsystem (the market) answers for the menus that lead to it.

#include <string>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class ITrade {
 public:
  static constexpr const char* kProvider = "Trade";
  static constexpr const char* kAnsweredBy = "trade";
  virtual ~ITrade() = default;

  // The market map may be entered now; speaks its own refusal when not.
  virtual bool CanEnterMarketMap() {
    engine::NotAvailable("MarketMgr.CanEnterMarketMap");
    return false;
  }
  // The shown or spoken name of currency kind 0 to 9; empty for any other value.
  virtual std::string GetCurrencyType(int /*currency*/, bool /*tts*/) {
    engine::NotAvailable("ShopManager.GetCurrencyType");
    return {};
  }
};

// The installed provider, or the defaults above.
inline ITrade& Trade() {
  return Hub::Get<ITrade>();
}

}  // namespace hub
