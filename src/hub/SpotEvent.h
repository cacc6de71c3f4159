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
  static engine::Event<int> OnAddSpot;
  // A spot was forgotten (its id); raised even for a spot that was not known.
  static engine::Event<int> OnRemoveSpot;
  // The battle at the end of a spot's dialogue tree is entered: spot, root node, end node.
  static engine::Event<int, int, int> OnEnterSpotTreeBattle;
  // A new spot list has been stored (the previous list's spots are gone).
  static engine::Event<> OnGetSpots;
  // The player's ear entered, respectively left, a spot (its id).
  static engine::Event<int> OnEnterSpot;
  static engine::Event<int> OnExitSpot;
  // A spot's treasure was collected (its id).
  static engine::Event<int> OnGetTreasure;
  // A spot's treasure was not collected: the server refused the request, or the battle that
  // guarded it was lost (its id). The spot that waits for its treasure ends its interaction on
  // it, so that it can be tried again. (A request refused before it is sent answers its caller
  // with false instead.)
  static engine::Event<int> OnGetTreasureFailed;
  // A pick-up of a spot's item (the contest's or the battleground's) was answered, whatever the
  // answer (the spot's id): the spot that asked ends its interaction on it.
  static engine::Event<int> OnPickUpAnswered;
  // The guide spot or the player's place relative to it changed.
  static engine::Event<> OnGuideSpotChanged;
  // The server answered a battle spot's start (the result code, whatever it is).
  static engine::Event<int> OnStartSpotBattle;

  static void Reset();
};
