#pragma once
// GuideEvent: the guide player's events that other features join. They sit in the hub, below
// every feature, so that features meet here without including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class GuideEvent {
 public:
  // The guide installs a new set of allowed and refused gestures (at a phase's start, when its
  // action begins and ends, and when a selection or shake counts).
  static engine::Event<> OnStartRestrainEvent;

  static void Reset();
};
