// Code sets of the trade and shop tables.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

struct MarketType {
  static constexpr int32_t Forge = 0, Intensify = 1, Gem = 2, Skill = 3, Treasure = 4, Buddy = 5,
                           Manufacture = 6, Antique = 7;
  static constexpr EnumMember members[] = {{"Forge", Forge},
                                           {"Intensify", Intensify},
                                           {"Gem", Gem},
                                           {"Skill", Skill},
                                           {"Treasure", Treasure},
                                           {"Buddy", Buddy},
                                           {"Manufacture", Manufacture},
                                           {"Antique", Antique}};
};

struct ShopTypeCfg {
  static constexpr int32_t Null = -1, HotShop = 0, ActivityShop = 1, OnceShop = 2, GoodShop = 3,
                           NpcShop = 4, GloryShop = 5, BetterShop = 6, HotDiamondShop = 7,
                           GoodDiamondShop = 8, BetterDiamondShop = 9, WeeklyShop = 10;
  static constexpr EnumMember members[] = {{"Null", Null},
                                           {"HotShop", HotShop},
                                           {"ActivityShop", ActivityShop},
                                           {"OnceShop", OnceShop},
                                           {"GoodShop", GoodShop},
                                           {"NpcShop", NpcShop},
                                           {"GloryShop", GloryShop},
                                           {"BetterShop", BetterShop},
                                           {"HotDiamondShop", HotDiamondShop},
                                           {"GoodDiamondShop", GoodDiamondShop},
                                           {"BetterDiamondShop", BetterDiamondShop},
                                           {"WeeklyShop", WeeklyShop}};
};

}  // namespace cfg
