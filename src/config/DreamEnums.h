// Code sets of the dream-mode tables.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

struct ZhouGongAdditionType {
  static constexpr int32_t None = 0, UpDreamInitCoin = 1, UpExpOutput = 2, UpDreamCoinOutput = 3,
                           ReduceNeAura = 4, UpPosAura = 5;
  static constexpr EnumMember members[] = {{"None", None},
                                           {"UpDreamInitCoin", UpDreamInitCoin},
                                           {"UpExpOutput", UpExpOutput},
                                           {"UpDreamCoinOutput", UpDreamCoinOutput},
                                           {"ReduceNeAura", ReduceNeAura},
                                           {"UpPosAura", UpPosAura}};
};

}  // namespace cfg
