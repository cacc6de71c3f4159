// OnlineEvent: the connection's events for the rest of the client.
//
// Each event is a class-wide engine::Event: a listener joins with Add (keeping the token) and
// leaves with Remove. All on the main thread.
#pragma once

#include "engine/Event.h"

class OnlineEvent {
 public:
  // Every finished login (first or after a reconnection), once the state is Online; the
  // argument is whether the role is in a battle.
  static inline engine::Event<bool> OnLoginFinished{"OnlineEvent.OnLoginFinished"};
  // Each of the three logouts, before the session is closed.
  static inline engine::Event<> OnCloseSession{"OnlineEvent.OnCloseSession"};
  // In the frame after a session closed (lost, failed connect, keep-alive failure, Close, logout).
  static inline engine::Event<> OnConnectionLost{"OnlineEvent.OnConnectionLost"};
  static inline engine::Event<> OnDayChanged{"OnlineEvent.OnDayChanged"};
  static inline engine::Event<> onReloginFinished{"OnlineEvent.onReloginFinished"};

  // Empties every list (tests).
  static void Reset();
};
