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
  static engine::Event<int, int> OnBuddyChanged;
  // An acupoint game's result: the strokes counted, the experience gained, and whether the
  // last level update raised the buddy's level (false when nothing was gained).
  static engine::Event<int, int, bool> OnAcupoint;
  // The acupoint plays left.
  static engine::Event<int> OnAcupoinTimesChanged;
  // More acupoint plays were bought with an item.
  static engine::Event<> OnAddAcupointTimes;
  // A buddy rose a star (its cfg::BuddyCfg id).
  static engine::Event<int> OnUpgradeBuddyStar;
  // The fighting line-up was set.
  static engine::Event<> OnSetFightBuddies;
  // The answer to entering the acupoint map (0 success, 1 in a team).
  static engine::Event<int> OnEnterAcupoint;
  // Wishes made: the wish experience they brought.
  static engine::Event<int> OnBuddyWish;
  // The answer to the wish check (0 success, 1 not wishable, 2 level, 3 star, 4 top step).
  static engine::Event<int> OnPreBuddyWish;

  static void Reset();
};
