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
  static engine::Event<int> OnPlayAudio;

  static void Reset();
};
