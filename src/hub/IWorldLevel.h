#pragma once
// IWorldLevel: what the world level answers.

#include <cstdint>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IWorldLevel {
 public:
  static constexpr const char* kProvider = "WorldLevel";
  static constexpr const char* kAnsweredBy = "WorldLevelMgr";
  virtual ~IWorldLevel();  // defined in Hub.cpp, with the vtable and the defaults

  // The id of the current cfg::WorldLevelCfg row (0 when none is known).
  virtual int WorldLevelCfgId() {
    engine::NotAvailable("WorldLevelMgr.WorldLevelCfgId");
    return 0;
  }
  // The experience gathered in the world level's pool, and when the world level ends (seconds
  // on the server's clock, 28800 s ahead of UTC).
  virtual std::int64_t WorldLevelExp() { return 0; }
  virtual std::int64_t WorldLevelEndTime() { return 0; }
  // The current row's role level and the most silver its pool can be worth (0 while no row is
  // known), and what the pool is worth now: min(maxSilver, silverRatio x (exp div 10000)).
  virtual int WorldLevelRoleLevel() { return 0; }
  virtual int WorldLevelMaxSilver() { return 0; }
  virtual std::int64_t WorldLevelPoolSilver() { return 0; }
};

// The installed provider, or the defaults above.
IWorldLevel& WorldLevel();

}  // namespace hub
