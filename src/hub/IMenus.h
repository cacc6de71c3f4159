#pragma once
// IMenus: what the world menus and the feature menus they open answer for the main menu: the
// mist layer, the market map's entry and the election.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IMenus {
 public:
  static constexpr const char* kProvider = "Menus";
  static constexpr const char* kAnsweredBy = "world_menus";
  virtual ~IMenus() = default;

  // Switches the mist layer to the new (true) or old style.
  virtual void ChangeMist(bool /*newMist*/) { engine::NotAvailable("MistPanel.OnChangeMist"); }
  // The market map may be entered now; speaks its own refusal when not.
  virtual bool CanEnterMarketMap() {
    engine::NotAvailable("MarketMgr.CanEnterMarketMap");
    return false;
  }
  virtual bool ElectionCanShow() { return false; }
};

// The installed provider, or the defaults above.
inline IMenus& Menus() {
  return Hub::Get<IMenus>();
}

}  // namespace hub
