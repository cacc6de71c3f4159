/*
 * Defines the static events through which grab changes reach their listeners, each built with its
 * own qualified name. Reset clears them all in one go, and the entry at the end hands Reset to
 * engine::Resets under kApp, while GrabMgr's own entry uses kFeatures.
 */
#include "features/challenges/GrabEvent.h"

#include "engine/Resets.h"

engine::Event<int> GrabEvent::OnOpenGrab{"GrabEvent.OnOpenGrab"};
engine::Event<int> GrabEvent::OnCloseGrab{"GrabEvent.OnCloseGrab"};
engine::Event<int> GrabEvent::OnGetGrab{"GrabEvent.OnGetGrab"};
engine::Event<int, int> GrabEvent::OnRemoveGrabSpot{"GrabEvent.OnRemoveGrabSpot"};
engine::Event<const grab::msg::SFightGrabSpot&> GrabEvent::OnGrabSpotInBattle{
    "GrabEvent.OnGrabSpotInBattle"};
engine::Event<int, int> GrabEvent::OnGrabSpotNotInBattle{"GrabEvent.OnGrabSpotNotInBattle"};
engine::Event<int, int> GrabEvent::OnGrabSpotNotActive{"GrabEvent.OnGrabSpotNotActive"};
engine::Event<int, int> GrabEvent::OnGetGrabSpotFightInfo{"GrabEvent.OnGetGrabSpotFightInfo"};
engine::Event<int, int> GrabEvent::OnGrabRewardTimesChanged{"GrabEvent.OnGrabRewardTimesChanged"};
engine::Event<int> GrabEvent::OnTriggerGrabSpot{"GrabEvent.OnTriggerGrabSpot"};
engine::Event<> GrabEvent::OnLeaveGrabMap{"GrabEvent.OnLeaveGrabMap"};
engine::Event<> GrabEvent::OnEnterGrabMap{"GrabEvent.OnEnterGrabMap"};
engine::Event<> GrabEvent::OnStartFight{"GrabEvent.OnStartFight"};

// Names each event defined above by hand; an event added there needs its line here too, or a reset
// passes it by.
void GrabEvent::Reset() {
  OnOpenGrab.Clear();
  OnCloseGrab.Clear();
  OnGetGrab.Clear();
  OnRemoveGrabSpot.Clear();
  OnGrabSpotInBattle.Clear();
  OnGrabSpotNotInBattle.Clear();
  OnGrabSpotNotActive.Clear();
  OnGetGrabSpotFightInfo.Clear();
  OnGrabRewardTimesChanged.Clear();
  OnTriggerGrabSpot.Clear();
  OnLeaveGrabMap.Clear();
  OnEnterGrabMap.Clear();
  OnStartFight.Clear();
}

namespace {
// Built at namespace scope, so the entry exists without a call from other code.
const engine::Resets::Entry kGrabEventResetEntry{"GrabEvent", engine::Resets::kApp,
                                                 &GrabEvent::Reset};
}
