// KillCoolDowns: the kill cool-downs the boss modules keep per role, each the end of the wait
// on the server's wall clock (GameServerOptions::clock, else the system's), so that a stored
// cool-down outlasts a restart of the server.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>

#include "common/game_server/GameCore.h"

namespace tools {

// Seconds on the server's wall clock.
inline double WallSeconds(const GameCore& core) {
  if (const auto& clock = core.ServerOptions().clock) return clock();
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Whole seconds of the cool-down of `id` left at `now`, rounded up; 0 when none runs.
inline std::int32_t CoolDownLeft(const std::map<std::int32_t, double>& ends, std::int32_t id,
                                 double now) {
  auto end = ends.find(id);
  if (end == ends.end()) return 0;
  const double left = end->second - now;
  return left > 0 ? static_cast<std::int32_t>(std::ceil(left)) : 0;
}

}  // namespace tools
