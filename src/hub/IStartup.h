#pragma once
// IStartup: what the composition root answers about the process's start.

#include "hub/Hub.h"

namespace hub {

class IStartup {
 public:
  static constexpr const char* kProvider = "Startup";
  static constexpr const char* kAnsweredBy = "client";
  virtual ~IStartup() = default;

  // The common resources of the start have been preloaded (sounds may be asked for).
  virtual bool PreloadReady() { return true; }
};

// The installed provider, or the defaults above.
inline IStartup& Startup() {
  return Hub::Get<IStartup>();
}

}  // namespace hub
