#pragma once
// SpouseEvent: the spouse subsystem's events that other features join. They sit in the hub,
// below every feature, so that features meet here without including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class SpouseEvent {
 public:
  // The server reminded of a spouse interaction: 0 flowers, 1 hug, 2 kiss.
  static engine::Event<int> OnRemind;

  static void Reset();
};
