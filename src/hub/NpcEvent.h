#pragma once
// NpcEvent: what the NPC manager announces: a new NPC list of the current map, the raiding
// list and a raid's reward, and an NPC to be shown or hidden. It sits in the hub so that the
// NPC panel, a feature of its own, joins the raiding answers without including the world.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

// The NPC manager's events.
class NpcEvent {
 public:
  // A new NPC list of the current map arrived (the map manager listens while a map is entered).
  static engine::Event<> OnGetNpcInfos;
  // The raiding list arrived (NpcMgr::can_raiding_list).
  static engine::Event<> OnGetCanRaidingList;
  // A raid's reward arrived (NpcMgr::drop_info).
  static engine::Event<> OnSRaiding;
  // An NPC of the current map is to be shown (true) or hidden; hiding the current NPC also
  // ends its triggering. The map's scene joins it.
  static engine::Event<int, bool> OnSetNpcActive;

  static void Reset();
};
