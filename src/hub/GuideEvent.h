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
  static inline engine::Event<> OnStartRestrainEvent{"GuideEvent.OnStartRestrainEvent"};

  static void Reset() { OnStartRestrainEvent.Clear(); }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kGuideEventResetEntry{"GuideEvent", engine::Resets::kApp,
                                                         &GuideEvent::Reset};
