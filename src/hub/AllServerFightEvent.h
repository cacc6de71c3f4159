#pragma once
// AllServerFightEvent: what the all-server team tournament tells panels of other features. The
// tournament raises it; it sits in the hub, below every feature, so that the team voice chat
// overlay hears it without including the tournament.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class AllServerFightEvent {
 public:
  // The server asks for the tournament cue: 1 plays it, any other value nothing.
  static inline engine::Event<int> OnPlayAudio{"AllServerFightEvent.OnPlayAudio"};

  static void Reset() { OnPlayAudio.Clear(); }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kAllServerFightEventResetEntry{
    "AllServerFightEvent", engine::Resets::kApp, &AllServerFightEvent::Reset};
