#pragma once
// MapEvent: the world's map events. The world raises them and the role (and any other
// feature) joins them; they sit in the hub, below every feature, so that features meet here
// without including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class MapEvent {
 public:
  // A map has been entered (its id).
  static engine::Event<int> OnEnterMapFinished;
  // A map's scene, template and terrain have loaded.
  static engine::Event<> OnMapLoaded;
  // The navigation's last phase has finished, or a map check refused it (before the closing
  // speech or the refusal is spoken).
  static engine::Event<> OnNavigationFinishedStart;
  // The navigation has ended: its closing speech ended (or could not be spoken), or it stopped.
  static engine::Event<> OnNavigationFinishedEnd;
  // The player cancels a navigation from its panel (before the stop), and the cancel's speech
  // has ended.
  static engine::Event<> OnNavigationCancelStart;
  static engine::Event<> OnNavigationCancelEnd;

  static void Reset();
};
