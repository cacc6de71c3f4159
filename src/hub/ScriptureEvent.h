#pragma once
// ScriptureEvent: the martial scriptures' events, joined by the panels that sell to the
// scripture vendor (the bag). They sit in the hub so that a panel of another feature can join
// them.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class ScriptureEvent {
 public:
  static constexpr int Success = 0;
  static constexpr int Defeat = 1;
  // The answer to a sale (scripture.msg.SSellWuxue): result, the item given instead of silver
  // (0 or less: silver), and the silver or the number of items given.
  static engine::Event<int, int, int> OnSSellWuxue;

  static void Reset();
};
