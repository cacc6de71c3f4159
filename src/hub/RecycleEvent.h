#pragma once
// RecycleEvent: the answer to a recycling request (recycle.msg.SRecycle): its result code and
// the returned goods as spoken text (empty when none came back). It sits in the hub so that the
// NPC panel joins it without including the items.
//
// Main thread only.

#include <string>

#include "engine/Event.h"
#include "engine/Resets.h"

class RecycleEvent {
 public:
  // recycle.msg.SRecycle's results.
  static constexpr int MaxTimes = 0;
  static constexpr int ItemMax = 1;
  static constexpr int ItemLow = 2;
  static constexpr int Success = 3;

  static engine::Event<int, std::string> OnRecycle;

  static void Reset();
};
