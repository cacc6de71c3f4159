#pragma once
// SpouseFightEvent: what the couples tournament tells panels of other features. The couples
// tournament raises it; it sits in the hub, below every feature, so that the team voice chat
// overlay hears it without including the tournament.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class SpouseFightEvent {
 public:
  // The server asks for the tournament cue: 1 plays it, any other value nothing.
  static engine::Event<int> OnSpousePlayAudio;

  static void Reset();
};
