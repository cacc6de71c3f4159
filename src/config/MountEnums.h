// Code sets of the mount tables.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

struct MountType {
  static constexpr int32_t Prop = 0, Exp = 1;
  static constexpr EnumMember members[] = {{"Prop", Prop}, {"Exp", Exp}};
};

}  // namespace cfg
