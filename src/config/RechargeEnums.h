// Code sets of the recharge and welfare tables and of gift codes.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

struct AccCostType {
  static constexpr int32_t glod = 0, item = 1, gem = 2;
  static constexpr EnumMember members[] = {{"glod", glod}, {"item", item}, {"gem", gem}};
};

struct ActivityRankType {
  static constexpr int32_t cost_type = 1, add_type = 2;
  static constexpr EnumMember members[] = {{"cost_type", cost_type}, {"add_type", add_type}};
};

struct GiftResult {
  static constexpr int32_t Succeed = 0, OutTime = 1, NotServer = 2, NoTimes = 3, NotExist = 4,
                           AlreadyUsed = 5, BatchUsed = 6;
  static constexpr EnumMember members[] = {{"Succeed", Succeed},     {"OutTime", OutTime},
                                           {"NotServer", NotServer}, {"NoTimes", NoTimes},
                                           {"NotExist", NotExist},   {"AlreadyUsed", AlreadyUsed},
                                           {"BatchUsed", BatchUsed}};
};

struct RechargeType {
  static constexpr int32_t Recharge = 0, MonthCard = 1, Privilege = 2, OneRMB = 3, Obsolete = 4,
                           RechargeDiamond = 5;
  static constexpr EnumMember members[] = {
      {"Recharge", Recharge}, {"MonthCard", MonthCard}, {"Privilege", Privilege},
      {"OneRMB", OneRMB},     {"Obsolete", Obsolete},   {"RechargeDiamond", RechargeDiamond}};
};

}  // namespace cfg
