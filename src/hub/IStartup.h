#pragma once
// IStartup: what the composition root answers about the process's start, and the first
// login it runs.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IStartup {
 public:
  static constexpr const char* kProvider = "Startup";
  static constexpr const char* kAnsweredBy = "client";
  virtual ~IStartup() = default;

  // The common resources of the start have been preloaded (sounds may be asked for).
  virtual bool PreloadReady() { return true; }
  // The login panel's choice is made: loads every table on the first login of the process,
  // then connects.
  virtual void StartLogin() { engine::NotAvailable("Main.StartLogin"); }
  // The game proper runs (Main), not a test scene.
  virtual bool IsGame() { return false; }
  // The mist's opacity over the map (1: the map is not seen).
  virtual float MistAlpha() { return 1; }
};

// The installed provider, or the defaults above.
inline IStartup& Startup() {
  return Hub::Get<IStartup>();
}

}  // namespace hub
