#pragma once
// GrabEvent: what the spot grabbing's model reports, heard by the grab panel (which joins on
// show and leaves on hide). Grabs and spots are named by their cfg ids.
//
// Main thread only.

#include "engine/Event.h"
#include "features/challenges/GrabMsg.h"

class GrabEvent {
 public:
  static engine::Event<int> OnOpenGrab;
  static engine::Event<int> OnCloseGrab;
  static engine::Event<int> OnGetGrab;
  static engine::Event<int, int> OnRemoveGrabSpot;
  // A fight refused by the server (in battle already, or too few members).
  static engine::Event<const grab::msg::SFightGrabSpot&> OnGrabSpotInBattle;
  static engine::Event<int, int> OnGrabSpotNotInBattle;
  static engine::Event<int, int> OnGrabSpotNotActive;
  static engine::Event<int, int> OnGetGrabSpotFightInfo;
  static engine::Event<int, int> OnGrabRewardTimesChanged;
  // A team leader double-tapped a grab spot in the world.
  static engine::Event<int> OnTriggerGrabSpot;
  static engine::Event<> OnLeaveGrabMap;
  static engine::Event<> OnEnterGrabMap;
  static engine::Event<> OnStartFight;

  static void Reset();
};
