#pragma once
// BossEvent: the server's answer to a spot's world boss fight request (the result code, whatever
// it is). The spot that asked joins it for that one answer; it sits in the hub so that the
// world and the feature that sends the request meet here without including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class BossEvent {
 public:
  static inline engine::Event<int> OnFightBoss{"BossEvent.OnFightBoss"};

  static void Reset() { OnFightBoss.Clear(); }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kBossEventResetEntry{"BossEvent", engine::Resets::kApp,
                                                        &BossEvent::Reset};
