#pragma once
// ITournament: what the all-server team tournament answers to its neighbours: the battle panel
// tells it that the player leaves a watched battle.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class ITournament {
 public:
  static constexpr const char* kProvider = "Tournament";
  static constexpr const char* kAnsweredBy = "tournament";
  virtual ~ITournament();  // defined in Hub.cpp, with the vtable and the defaults

  // The player leaves the battle they watch; the server is told which.
  virtual void QuitGuard() { engine::NotAvailable("AllServerFightMgr.QuitGuard"); }
};

// The installed provider, or the defaults above.
ITournament& Tournament();

}  // namespace hub
