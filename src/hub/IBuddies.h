#pragma once
// IBuddies: what the buddies answer.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IBuddies {
 public:
  static constexpr const char* kProvider = "Buddies";
  static constexpr const char* kAnsweredBy = "buddies";
  virtual ~IBuddies() = default;

  // The list of fighting buddies is not empty.
  virtual bool HasFightingBuddies() {
    engine::NotAvailable("BuddyMgr.FightingBuddies");
    return false;
  }
  // The buddies' quality order: true when buddy a sorts before buddy b (by id until the buddies
  // are built). A strict weak order.
  virtual bool BuddyBefore(int a, int b) { return a < b; }
  // The role's current buddy, the one that walks beside it in the world (its cfg::BuddyCfg
  // id); 0 or less while it has none.
  virtual int CurrentBuddyCfgId() { return 0; }
};

// The installed provider, or the defaults above.
inline IBuddies& Buddies() {
  return Hub::Get<IBuddies>();
}

}  // namespace hub
