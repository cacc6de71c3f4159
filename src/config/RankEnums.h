// Code sets of the ranking and tournament tables.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

// The codes jump from 8 (homeRank) to 20 (daokeRank), so a loop over 0 to 26 would meet numbers
// that name no ranking.
struct RankType {
  static constexpr int32_t combatRank = 0, levelRank = 1, goldRank = 2, silverRank = 3,
                           LadderRank = 4, factionRank = 5, contestRank = 6, xuezhanRank = 7,
                           homeRank = 8, daokeRank = 20, jianxiaRank = 21, sheshouRank = 22,
                           gedoujiaRank = 23, kejuXiangRank = 24, kejuHuiRank = 25,
                           kejuDianRank = 26;
  // Index and code agree only up to homeRank; daokeRank has code 20 but index 9. Look entries up
  // by their stored value.
  static constexpr EnumMember members[] = {
      {"combatRank", combatRank},     {"levelRank", levelRank},
      {"goldRank", goldRank},         {"silverRank", silverRank},
      {"LadderRank", LadderRank},     {"factionRank", factionRank},
      {"contestRank", contestRank},   {"xuezhanRank", xuezhanRank},
      {"homeRank", homeRank},         {"daokeRank", daokeRank},
      {"jianxiaRank", jianxiaRank},   {"sheshouRank", sheshouRank},
      {"gedoujiaRank", gedoujiaRank}, {"kejuXiangRank", kejuXiangRank},
      {"kejuHuiRank", kejuHuiRank},   {"kejuDianRank", kejuDianRank}};
};

// This numbering is independent of RankType: Combat is 6 here while combatRank is 0 there, and 1
// means BuddyCombat here but levelRank there. Codes of the two sets must not be mixed.
struct SingleRankType {
  static constexpr int32_t Level = 0, BuddyCombat = 1, UpgradeLevel = 2, RechargeRMB = 3,
                           SkillCombat = 4, GemCombat = 5, Combat = 6;
  // The entries are in code order from 0 to 6, so the index equals the code.
  static constexpr EnumMember members[] = {{"Level", Level},
                                           {"BuddyCombat", BuddyCombat},
                                           {"UpgradeLevel", UpgradeLevel},
                                           {"RechargeRMB", RechargeRMB},
                                           {"SkillCombat", SkillCombat},
                                           {"GemCombat", GemCombat},
                                           {"Combat", Combat}};
};

}  // namespace cfg
