#pragma once
// FactionFightEvents and FactionActivityEvents: the faction fight's and the faction
// activities' events that other features join. They sit in the hub, below every feature, so
// that features meet here without including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class FactionFightEvents {
 public:
  // The server changed the faction fight's stage (the new stage).
  static inline engine::Event<int> OnFightStageChange{"FactionFightEvents.OnFightStageChange"};

  static void Reset() { OnFightStageChange.Clear(); }
};

class FactionActivityEvents {
 public:
  // The banquet quiz has opened.
  static inline engine::Event<> OnOpenQuestion{"FactionActivityEvents.OnOpenQuestion"};

  static void Reset() { OnOpenQuestion.Clear(); }
};

// The lists live in this header: the entries are here too, so they exist wherever they are used.
inline const engine::Resets::Entry kFactionFightEventsResetEntry{
    "FactionFightEvents", engine::Resets::kApp, &FactionFightEvents::Reset};
inline const engine::Resets::Entry kFactionActivityEventsResetEntry{
    "FactionActivityEvents", engine::Resets::kApp, &FactionActivityEvents::Reset};
