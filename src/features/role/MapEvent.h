#pragma once
// MapEvent: the world's map events that the role joins. The world raises them; they sit with
// the role, which is below the world in the library chain, so that both can reach them.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class MapEvent {
 public:
  // A map has been entered (its id).
  static inline engine::Event<int> OnEnterMapFinished{"MapEvent.OnEnterMapFinished"};

  static void Reset() { OnEnterMapFinished.Clear(); }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kMapEventResetEntry{"MapEvent", engine::Resets::kFeatures,
                                                       &MapEvent::Reset};
