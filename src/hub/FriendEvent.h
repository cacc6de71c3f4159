#pragma once
// FriendEvent: the answers of the host's player-search dialog, joined by the friend screen while
// it waits for them. They sit in the hub: the login road raises them, a feature joins them.
//
// Main thread only.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Resets.h"

class FriendEvent {
 public:
  // The typed role id to search for.
  static inline engine::Event<std::int64_t> OnStartSearch{"FriendEvent.OnStartSearch"};
  // The dialog was cancelled (or its text was not a role id).
  static inline engine::Event<> OnCancelSearch{"FriendEvent.OnCancelSearch"};

  static void Reset() {
    OnStartSearch.Clear();
    OnCancelSearch.Clear();
  }
};

inline const engine::Resets::Entry kFriendEventResetEntry{"FriendEvent", engine::Resets::kApp,
                                                          &FriendEvent::Reset};
