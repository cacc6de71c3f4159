#pragma once
// SpringEvent: the hot spring's replies that the instance-map menu joins. The hot-spring
// feature raises them; they sit in the hub, below every feature, so that features meet here
// without including one another. A reward is carried as its spoken text (empty: no reward), as
// the hot-spring model words it from the reply's drop.
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "hub/IActivities.h"

class SpringEvent {
 public:
  // A refused leave of the hot spring (result 1 in a battle, 2 closed; reason 0 for those).
  static engine::Event<int, int> OnLeaveSpring;
  // The reward earned so far, spoken (empty: none).
  static engine::Event<const std::string&> OnSpringCurReward;
  // The use of an item on all pits (result 0 the sky item with its spoken reward, 1 the egg).
  static engine::Event<int, const std::string&> OnSSpringAll;
  // The use of an item on the role's pit (result 1: done).
  static engine::Event<int> OnSSpringPit;
  // The role's interaction records.
  static engine::Event<const std::vector<hub::IActivities::SpringInterRecord>&>
      OnSSpringInterRecord;

  static void Reset();
};
