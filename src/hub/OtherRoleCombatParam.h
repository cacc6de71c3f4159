#pragma once
// OtherRoleCombatParam: what a panel of any subsystem hands the combat comparison
// (OtherRoleCombatPanel, opened by name as a child panel) to say whose combat power to compare
// with the player's: another player's by role id, or a ladder AI opponent's by its cfg::LadderAi
// row. It sits in the hub so that every feature can build one without including the growth.

#include <cstdint>

struct OtherRoleCombatParam {
  enum Type : int { Role = 0, LadderAI = 1 };

  Type type = Role;
  // The other player's role id (read when type is Role).
  std::int64_t roleId = 0;
  // The AI opponent's cfg::LadderAi row (read when type is LadderAI).
  std::int32_t ladderAICfgId = 0;
};
