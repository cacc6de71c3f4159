#pragma once
// FriendEvent: the answers of the host's player-search dialog, joined by the friend screen while
// it waits for them, and the friend manager's answers that other features' panels hear. They
// sit in the hub: the login road and the friends raise them, a feature joins them.
//
// Main thread only.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Resets.h"

class FriendEvent {
 public:
  // The typed role id to search for.
  static engine::Event<std::int64_t> OnStartSearch;
  // The dialog was cancelled (or its text was not a role id).
  static engine::Event<> OnCancelSearch;
  // The answer to a friend invitation (friend.msg.FriendResult: 0 success, 1 own list full,
  // 2 the other's list full, 3 already a friend, 4 the other's applications full).
  static engine::Event<int> OnInviteResult;

  // The text that tells an invitation's answer (0: a code without one). Every panel that offers
  // to add a friend speaks it; "already friends" is worded in two ways, so each panel names its
  // own text for that answer.
  static int InviteResultText(int result, int alreadyFriendText) {
    switch (result) {
      case 0:
        return 1944;  // the application has gone out
      case 1:
        return 1915;  // the player's friend list is full
      case 2:
        return 1923;  // the other's friend list is full
      case 3:
        return alreadyFriendText;
      case 4:
        return 1952;  // the other's applications are full
      default:
        return 0;
    }
  }

  static void Reset();
};
