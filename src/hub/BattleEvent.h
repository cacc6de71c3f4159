#pragma once
// BattleEvent: the battle's events that other features join. They sit in the hub, below every
// feature, so that features meet here without including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class BattleEvent {
 public:
  // The role is back on its map after a finished battle.
  static inline engine::Event<> OnBroadBattleFinished{"BattleEvent.OnBroadBattleFinished"};

  static void Reset() { OnBroadBattleFinished.Clear(); }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kBattleEventResetEntry{"BattleEvent", engine::Resets::kApp,
                                                          &BattleEvent::Reset};
