#pragma once
// IWorldLevel: what the world level answers.

#include <cstdint>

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
  // The world level's experience and its end (Unix seconds); 0 when none is known.
  virtual std::int64_t WorldLevelExp() { return 0; }
  virtual std::int64_t WorldLevelEndTime() { return 0; }
};

// The installed provider, or the defaults above.
inline IWorldLevel& WorldLevel() {
  return Hub::Get<IWorldLevel>();
}

}  // namespace hub
