#pragma once
// BossEvent: the server's answer to a spot's world boss fight request (the result code, whatever
// it is): the spot that asked joins it for that one answer. The answer to a kill cool-down
// purchase (the boss cfg id and the result code), heard by the cool-down panel. The role's own
// place in a boss's damage ranking (the boss cfg id, the place, below 1 when not ranked, and the
// damage), heard by the boss panel. It sits in the
// hub so that the world, the panel and the feature that sends the requests meet here without
// including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class BossEvent {
 public:
  static engine::Event<int> OnFightBoss;
  static engine::Event<int, int> OnKillTime;
  static engine::Event<int, int, int> OnMyRank;

  static void Reset();
};
