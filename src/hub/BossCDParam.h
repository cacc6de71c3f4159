#pragma once
// BossCDParam: what the boss cool-down panel is opened with: which kind of boss (a world boss or
// a task boss), the boss's cfg id and the whole seconds of kill cool-down left. It sits in the
// hub so that the features that open the panel and the panel itself meet without including one
// another.

#include <cstdint>

struct BossCDParam {
  enum BossType : std::int32_t { Boss = 0, TaskBoss = 1 };
  std::int32_t bossType = Boss;
  std::int32_t bossCfgID = 0;
  std::int32_t leftTime = 0;
};
