#pragma once
// IWorldLevel: what the world level answers.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IWorldLevel {
 public:
  static constexpr const char* kProvider = "WorldLevel";
  static constexpr const char* kAnsweredBy = "world_level";
  virtual ~IWorldLevel() = default;

  // The id of the current cfg::WorldLevelCfg row (0 when none is known).
  virtual int WorldLevelCfgId() {
    engine::NotAvailable("WorldLevelMgr.WorldLevelCfgId");
    return 0;
  }
};

// The installed provider, or the defaults above.
inline IWorldLevel& WorldLevel() {
  return Hub::Get<IWorldLevel>();
}

}  // namespace hub
