/*
 * Gives the spot events their storage, each list labelled with its own qualified name, and empties
 * them together through one function that the entry at the end ties to the application-level
 * resets.
 */
#include "hub/SpotEvent.h"

engine::Event<int> SpotEvent::OnAddSpot{"SpotEvent.OnAddSpot"};
engine::Event<int> SpotEvent::OnRemoveSpot{"SpotEvent.OnRemoveSpot"};
engine::Event<int, int, int> SpotEvent::OnEnterSpotTreeBattle{"SpotEvent.OnEnterSpotTreeBattle"};
engine::Event<> SpotEvent::OnGetSpots{"SpotEvent.OnGetSpots"};
engine::Event<int> SpotEvent::OnEnterSpot{"SpotEvent.OnEnterSpot"};
engine::Event<int> SpotEvent::OnExitSpot{"SpotEvent.OnExitSpot"};
engine::Event<int> SpotEvent::OnGetTreasure{"SpotEvent.OnGetTreasure"};
engine::Event<int> SpotEvent::OnGetTreasureFailed{"SpotEvent.OnGetTreasureFailed"};
engine::Event<int> SpotEvent::OnPickUpAnswered{"SpotEvent.OnPickUpAnswered"};
engine::Event<> SpotEvent::OnGuideSpotChanged{"SpotEvent.OnGuideSpotChanged"};
engine::Event<int> SpotEvent::OnStartSpotBattle{"SpotEvent.OnStartSpotBattle"};

// Each list defined above needs its line here: one left out would keep its listeners through a
// reset. Whoever was still joined hears nothing more until it joins again.
void SpotEvent::Reset() {
  OnAddSpot.Clear();
  OnRemoveSpot.Clear();
  OnEnterSpotTreeBattle.Clear();
  OnGetSpots.Clear();
  OnEnterSpot.Clear();
  OnExitSpot.Clear();
  OnGetTreasure.Clear();
  OnGetTreasureFailed.Clear();
  OnPickUpAnswered.Clear();
  OnGuideSpotChanged.Clear();
  OnStartSpotBattle.Clear();
}

const engine::Resets::Entry kSpotEventResetEntry{"SpotEvent", engine::Resets::kApp,
                                                 &SpotEvent::Reset};
