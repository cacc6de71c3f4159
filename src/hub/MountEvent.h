#pragma once
// MountEvent: what the notice module tells the mounts' feeding trough: the server time has
// arrived, the server found no reward to take or found the rewards taken already, a mount was
// driven away; and what the mounts tell the role panel: the owned mounts it asked for arrived,
// open the mount panel. They sit in the hub so that the mounts, the notices and the role panel
// hear each other without including one another. Listeners join while they show.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class MountEvent {
 public:
  // After each server time reply (hub::Welfare().SystemTime() holds it).
  static engine::Event<> OnSMountSystemTime;
  // The error code REWARD_NOT (103).
  static engine::Event<> OnSMountNoReward;
  // The error code REWARD_RECEIVED (102).
  static engine::Event<> OnSMountRewardTaken;
  // The error code MOUNTS_DRIVEN_AWAY (11017).
  static engine::Event<> OnSMountLeave;
  // The owned mounts arrived while neither the mount panel nor the feeding trough shows.
  static engine::Event<> OnOpenMountPanel;

  static void Reset();
};
