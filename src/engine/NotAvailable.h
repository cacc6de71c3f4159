#pragma once
// NotAvailable: the one way the client reports a step, a panel or a hook of a subsystem that is
// not built yet.
//
// NotAvailable(what, detail) writes "[what] detail not available" to the log at info level,
// once per text (a hook reached every frame would flood the log otherwise; on this client a
// missing subsystem is expected, not an error). When it is reached while a player's action is
// being handled (PlayerAction), it also raises OnReachedByPlayer, once for that action: the
// composition root says so in speech and text. Start-up and per-frame hooks reach the same
// places without an action and stay silent.
//
// Main thread only.

#include <string_view>

#include "engine/Event.h"

namespace engine {

void NotAvailable(std::string_view what, std::string_view detail = {});

// A player's key is being handled: from its frame to the end of the next one (the back key
// acts in the frame after its press), the first not-available place it reaches answers it.
class PlayerAction {
 public:
  static void Begin();
  // True, once per action, while an action is being handled: the caller answers for it.
  static bool Take();
  static void Reset();

  // Raised by NotAvailable when it answers a player's action.
  static Event<> OnReachedByPlayer;
};

}  // namespace engine
