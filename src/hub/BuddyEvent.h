#pragma once
// BuddyEvent: the buddies' events that other features join. They sit in the hub, below every
// feature, so that features meet here without including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class BuddyEvent {
 public:
  // The role's current buddy changed (old cfg::BuddyCfg id, new one; 0: none). The map places
  // the new buddy beside the role.
  static inline engine::Event<int, int> OnBuddyChanged{"BuddyEvent.OnBuddyChanged"};

  static void Reset() { OnBuddyChanged.Clear(); }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kBuddyEventResetEntry{"BuddyEvent", engine::Resets::kApp,
                                                         &BuddyEvent::Reset};
