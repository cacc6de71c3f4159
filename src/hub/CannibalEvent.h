#pragma once
// CannibalEvent: the cannibal contest's replies and fight events that the instance-map menu
// joins. The contest feature raises them; they sit in the hub, below every feature, so that
// features meet here without including one another.
//
// Main thread only.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Resets.h"

class CannibalEvent {
 public:
  // The replies to leaving the preparation and the contest, and to a fight request (result).
  static engine::Event<int> OnLeavePrepare;
  static engine::Event<int> OnLeaveContest;
  static engine::Event<int> OnInBattle;
  // The reply to entering the preparation (cannibal.msg.SCannibalEnterPrepare result).
  static engine::Event<int> OnEnterPrepare;
  // Two contest teams started a fight (their inBattle is already set), and one ended it.
  static engine::Event<std::int64_t, std::int64_t> OnEnterBattle;
  static engine::Event<std::int64_t> OnLeaveBattle;

  static void Reset();
};
