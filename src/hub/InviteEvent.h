#pragma once
// InviteEvent: the server refused a request because its activity is not open (the error code
// ACTIVITY_NOT_OPEN, 10001); the invitation panels join it while they show. It sits in the hub
// so that they hear the notice module without including it.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class InviteEvent {
 public:
  static engine::Event<> onGetActivityInvite;
  // A claim reply of the invite campaign has been stored.
  static engine::Event<> onActivityInviteReceiveReward;

  static void Reset();
};
