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

  static void Reset() {
    OnEnterMapFinished.Clear();
    OnMapLoaded.Clear();
  }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kMapEventResetEntry{"MapEvent", engine::Resets::kApp,
                                                       &MapEvent::Reset};
