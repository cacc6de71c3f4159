// Code sets of the kongfu-soul and living-skill tables.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

struct KongfuSoulQualityCfg {
  static constexpr int32_t zero = 0, jia = 1, yi = 2, bing = 3, ding = 4, mu = 5;
  static constexpr EnumMember members[] = {{"zero", zero}, {"jia", jia},   {"yi", yi},
                                           {"bing", bing}, {"ding", ding}, {"mu", mu}};
};

struct LivingType {
  static constexpr int32_t Smith = 0, Leather = 1, Cloth = 2, Trade = 3, Rob = 4, Hp = 5, Atk = 6,
                           PhysicalDef = 7, MagicDef = 8, Null = 9;
  static constexpr EnumMember members[] = {
      {"Smith", Smith},       {"Leather", Leather}, {"Cloth", Cloth}, {"Trade", Trade},
      {"Rob", Rob},           {"Hp", Hp},           {"Atk", Atk},     {"PhysicalDef", PhysicalDef},
      {"MagicDef", MagicDef}, {"Null", Null}};
};

}  // namespace cfg
