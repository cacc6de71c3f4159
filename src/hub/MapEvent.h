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
  static inline engine::Event<int> OnEnterMapFinished{"MapEvent.OnEnterMapFinished"};
  // A map's scene, template and terrain have loaded.
  static inline engine::Event<> OnMapLoaded{"MapEvent.OnMapLoaded"};
  // The navigation's last phase has finished, or a map check refused it (before the closing
  // speech or the refusal is spoken).
  static inline engine::Event<> OnNavigationFinishedStart{"MapEvent.OnNavigationFinishedStart"};
  // The navigation has ended: its closing speech ended (or could not be spoken), or it stopped.
  static inline engine::Event<> OnNavigationFinishedEnd{"MapEvent.OnNavigationFinishedEnd"};
  // The player cancels a navigation from its panel (before the stop), and the cancel's speech
  // has ended.
  static inline engine::Event<> OnNavigationCancelStart{"MapEvent.OnNavigationCancelStart"};
  static inline engine::Event<> OnNavigationCancelEnd{"MapEvent.OnNavigationCancelEnd"};

  static void Reset() {
    OnEnterMapFinished.Clear();
    OnMapLoaded.Clear();
    OnNavigationFinishedStart.Clear();
    OnNavigationFinishedEnd.Clear();
    OnNavigationCancelStart.Clear();
    OnNavigationCancelEnd.Clear();
  }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kMapEventResetEntry{"MapEvent", engine::Resets::kApp,
                                                       &MapEvent::Reset};
