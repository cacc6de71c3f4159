#pragma once
// BossCDParam: what the boss cool-down panel is opened with: which kind of boss (a world boss or
// a task boss), the boss's cfg id and the whole seconds of kill cool-down left, and how both
// kinds of boss round a cool-down to those seconds. It sits in the hub so that the features
// that open the panel and the panel itself meet without including one another.

#include <cmath>
#include <cstdint>

struct BossCDParam {
  enum BossType : std::int32_t { Boss = 0, TaskBoss = 1 };
  std::int32_t bossType = Boss;
  std::int32_t bossCfgID = 0;
  std::int32_t leftTime = 0;

  // The whole seconds of a kill cool-down left at `now` until its `end` (seconds on one clock):
  // rounded half up and truncated toward zero, so below 1 the boss may be fought at once.
  static int SecondsLeft(double end, double now) {
    return static_cast<int>(std::trunc(end - now + 0.5));
  }
};
