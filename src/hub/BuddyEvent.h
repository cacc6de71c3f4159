#pragma once
// BuddyEvent: the buddy manager's events, raised after it has applied a server message. They
// sit in the hub, below every feature, so that features (the map's follower buddy, tasks) join
// them without including the buddies; the buddy panels join them while they show.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class BuddyEvent {
 public:
  // The role's current buddy changed (old cfg::BuddyCfg id, new one; 0: none). The map places
  // the new buddy beside the role.
  static inline engine::Event<int, int> OnBuddyChanged{"BuddyEvent.OnBuddyChanged"};
  // An acupoint game's result: the strokes counted, the experience gained, and whether the
  // last level update raised the buddy's level (false when nothing was gained).
  static inline engine::Event<int, int, bool> OnAcupoint{"BuddyEvent.OnAcupoint"};
  // The acupoint plays left.
  static inline engine::Event<int> OnAcupoinTimesChanged{"BuddyEvent.OnAcupoinTimesChanged"};
  // More acupoint plays were bought with an item.
  static inline engine::Event<> OnAddAcupointTimes{"BuddyEvent.OnAddAcupointTimes"};
  // A buddy rose a star (its cfg::BuddyCfg id).
  static inline engine::Event<int> OnUpgradeBuddyStar{"BuddyEvent.OnUpgradeBuddyStar"};
  // The fighting line-up was set.
  static inline engine::Event<> OnSetFightBuddies{"BuddyEvent.OnSetFightBuddies"};
  // The answer to entering the acupoint map (0 success, 1 in a team).
  static inline engine::Event<int> OnEnterAcupoint{"BuddyEvent.OnEnterAcupoint"};
  // Wishes made: the wish experience they brought.
  static inline engine::Event<int> OnBuddyWish{"BuddyEvent.OnBuddyWish"};
  // The answer to the wish check (0 success, 1 not wishable, 2 level, 3 star, 4 top step).
  static inline engine::Event<int> OnPreBuddyWish{"BuddyEvent.OnPreBuddyWish"};

  static void Reset() {
    OnBuddyChanged.Clear();
    OnAcupoint.Clear();
    OnAcupoinTimesChanged.Clear();
    OnAddAcupointTimes.Clear();
    OnUpgradeBuddyStar.Clear();
    OnSetFightBuddies.Clear();
    OnEnterAcupoint.Clear();
    OnBuddyWish.Clear();
    OnPreBuddyWish.Clear();
  }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kBuddyEventResetEntry{"BuddyEvent", engine::Resets::kApp,
                                                         &BuddyEvent::Reset};
