#pragma once
// INavigation: what the automatic navigation answers.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class INavigation {
 public:
  static constexpr const char* kProvider = "Navigation";
  static constexpr const char* kAnsweredBy = "navigation";
  virtual ~INavigation() = default;

  virtual bool IsNavigating() { return false; }
  virtual void Stop() {}
  // Leads the role to an activity's NPC; false when no way is found (nothing started then).
  virtual bool NavigateActivityNpc(int /*npcCfgId*/) {
    engine::NotAvailable("NavigationWrapper.NavigateActivityNpc");
    return false;
  }
};

// The installed provider, or the defaults above.
inline INavigation& Navigation() {
  return Hub::Get<INavigation>();
}

}  // namespace hub
