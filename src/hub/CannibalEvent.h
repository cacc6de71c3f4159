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
  static inline engine::Event<int> OnLeavePrepare{"CannibalEvent.OnLeavePrepare"};
  static inline engine::Event<int> OnLeaveContest{"CannibalEvent.OnLeaveContest"};
  static inline engine::Event<int> OnInBattle{"CannibalEvent.OnInBattle"};
  // Two contest teams started a fight (their inBattle is already set), and one ended it.
  static inline engine::Event<std::int64_t, std::int64_t> OnEnterBattle{
      "CannibalEvent.OnEnterBattle"};
  static inline engine::Event<std::int64_t> OnLeaveBattle{"CannibalEvent.OnLeaveBattle"};

  static void Reset() {
    OnLeavePrepare.Clear();
    OnLeaveContest.Clear();
    OnInBattle.Clear();
    OnEnterBattle.Clear();
    OnLeaveBattle.Clear();
  }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kCannibalEventResetEntry{"CannibalEvent", engine::Resets::kApp,
                                                            &CannibalEvent::Reset};
