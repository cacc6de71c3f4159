// Code sets of the skill and martial-scripture tables.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

struct Decompose {
  static constexpr int32_t NULL_ = -1, Silver = 1, Item = 2;
  static constexpr EnumMember members[] = {{"NULL", NULL_}, {"Silver", Silver}, {"Item", Item}};
};

struct SkillType {
  static constexpr int32_t Normal = 0, Advanced = 1;
  static constexpr EnumMember members[] = {{"Normal", Normal}, {"Advanced", Advanced}};
};

}  // namespace cfg
