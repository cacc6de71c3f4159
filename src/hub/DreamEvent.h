#pragma once
// DreamEvent: what the dream mode's panels join to come back after a dream-mode battle: the
// resurgence offer and the dream level (whether the play is at a skill level). The battle
// result panel raises both as it hides; they sit in the hub so that the battle and dream mode
// meet here without including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class DreamEvent {
 public:
  static inline engine::Event<> OnShowResurgence{"DreamEvent.OnShowResurgence"};
  static inline engine::Event<bool> OnShowDreamLevel{"DreamEvent.OnShowDreamLevel"};

  static void Reset() {
    OnShowResurgence.Clear();
    OnShowDreamLevel.Clear();
  }
};
// The lists live in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kDreamEventResetEntry{"DreamEvent", engine::Resets::kApp,
                                                         &DreamEvent::Reset};
