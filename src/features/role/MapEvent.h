#pragma once
// MapEvent: the world's map events that the role joins. The world raises them; they sit with
// the role, which is below the world in the library chain, so that both can reach them.
//
// Main thread only.

#include "engine/Event.h"

class MapEvent {
 public:
  // A map has been entered (its id).
  static inline engine::Event<int> OnEnterMapFinished{"MapEvent.OnEnterMapFinished"};

  static void Reset() { OnEnterMapFinished.Clear(); }
};
