// PermitChangeEvent: the host's answer from the permit verification page for the permit
// account change, so that the host callback need not know which panel listens.
//
// A class-wide engine::Event: a panel joins on show and leaves on hide; only tests clear it
// (Reset). Main thread only.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Resets.h"

class PermitChangeEvent {
 public:
  // The address the verification page ended on ("PermitVerity"). Secret: its query carries the
  // check token; never logged.
  static engine::Event<const std::string&> OnPermitVerity;

  // Empties the list (tests).
  static void Reset();
};
