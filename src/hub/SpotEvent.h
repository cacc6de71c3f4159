#pragma once
// SpotEvent: the class-wide spot events. The spot manager raises the list events (a spot known,
// forgotten, the list arrived, a treasure found, a battle's start answered, the guide spot
// changed); a spot object raises its ear's entering and leaving. The map manager, the spot
// objects, the task manager and the role controller join them; they sit in the hub so that
// features meet here without including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class SpotEvent {
 public:
  // A spot became known (its id).
  static inline engine::Event<int> OnAddSpot{"SpotEvent.OnAddSpot"};
  // A spot was forgotten (its id); raised even for a spot that was not known.
  static inline engine::Event<int> OnRemoveSpot{"SpotEvent.OnRemoveSpot"};
  // The battle at the end of a spot's dialogue tree is entered: spot, root node, end node.
  static inline engine::Event<int, int, int> OnEnterSpotTreeBattle{
      "SpotEvent.OnEnterSpotTreeBattle"};
  // A new spot list has been stored (the previous list's spots are gone).
  static inline engine::Event<> OnGetSpots{"SpotEvent.OnGetSpots"};
  // The player's ear entered, respectively left, a spot (its id).
  static inline engine::Event<int> OnEnterSpot{"SpotEvent.OnEnterSpot"};
  static inline engine::Event<int> OnExitSpot{"SpotEvent.OnExitSpot"};
  // A spot's treasure was collected (its id).
  static inline engine::Event<int> OnGetTreasure{"SpotEvent.OnGetTreasure"};
  // A spot's treasure was not collected: the server refused the request, or the battle that
  // guarded it was lost (its id). The spot that waits for its treasure ends its interaction on
  // it, so that it can be tried again. (A request refused before it is sent answers its caller
  // with false instead.)
  static inline engine::Event<int> OnGetTreasureFailed{"SpotEvent.OnGetTreasureFailed"};
  // A pick-up of a spot's item (the contest's or the battleground's) was answered, whatever the
  // answer (the spot's id): the spot that asked ends its interaction on it.
  static inline engine::Event<int> OnPickUpAnswered{"SpotEvent.OnPickUpAnswered"};
  // The guide spot or the player's place relative to it changed.
  static inline engine::Event<> OnGuideSpotChanged{"SpotEvent.OnGuideSpotChanged"};
  // The server answered a battle spot's start (the result code, whatever it is).
  static inline engine::Event<int> OnStartSpotBattle{"SpotEvent.OnStartSpotBattle"};

  static void Reset() {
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
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kSpotEventResetEntry{"SpotEvent", engine::Resets::kApp,
                                                        &SpotEvent::Reset};
