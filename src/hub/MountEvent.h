#pragma once
// MountEvent: what the notice module tells the mounts' feeding trough: the server time has
// arrived, the server found no reward to take, a mount was driven away. They sit in the hub so
// that the mounts hear them without including the notices. Listeners join while they show.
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
  // The error code MOUNTS_DRIVEN_AWAY (11017).
  static engine::Event<> OnSMountLeave;

  static void Reset();
};
