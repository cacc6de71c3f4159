// Code sets of the chat, faction, marriage and sworn-brotherhood tables: chat channels, faction
// jobs, courage kinds, sworn effects and models, spouse interactions and reward-mail audiences.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

// Zero means no chat, so a code left at 0 doesn't name a real channel. The constants are plain
// int32 numbers, so the compiler won't stop a code from another set being used here: 2 is
// FactionRoom in this set and ZhangLao in FactionJob.
struct ChatType {
  static constexpr int32_t NoChat = 0, WorldRoom = 1, FactionRoom = 2, TeamChannel = 3,
                           FriendChannel = 4;
  // Each entry takes its number from the constant, so renumbering is one edit, but the name is a
  // separate string: an added or renamed constant needs its entry changed too.
  static constexpr EnumMember members[] = {{"NoChat", NoChat},
                                           {"WorldRoom", WorldRoom},
                                           {"FactionRoom", FactionRoom},
                                           {"TeamChannel", TeamChannel},
                                           {"FriendChannel", FriendChannel}};
};

// There is no value for "none": 0 is BullyCourage, so a courageType left at its default of 0 reads
// as that kind.
struct CourageType {
  static constexpr int32_t BullyCourage = 0, BrotherhoodCourage = 1, KindCourage = 2;
  static constexpr EnumMember members[] = {{"BullyCourage", BullyCourage},
                                           {"BrotherhoodCourage", BrotherhoodCourage},
                                           {"KindCourage", KindCourage}};
};

// Zero is a real job here, so test a missing post by the null result of FactionManagerCfg::ByJob,
// not by a job code of 0.
struct FactionJob {
  static constexpr int32_t BangZhu = 0, FuBangZhu = 1, ZhangLao = 2, Tangzhu = 3, BangZhong = 4;
  static constexpr EnumMember members[] = {{"BangZhu", BangZhu},
                                           {"FuBangZhu", FuBangZhu},
                                           {"ZhangLao", ZhangLao},
                                           {"Tangzhu", Tangzhu},
                                           {"BangZhong", BangZhong}};
};

// Zero is SendFlowers, so a plain truth test on a code would wrongly drop that interaction.
struct InteractionType {
  static constexpr int32_t SendFlowers = 0, Hug = 1, Kiss = 2;
  static constexpr EnumMember members[] = {
      {"SendFlowers", SendFlowers}, {"Hug", Hug}, {"Kiss", Kiss}};
};

// Zero selects All, the widest audience, so a code that was never set reads as All and not as
// nobody.
struct RewardMailSendType {
  static constexpr int32_t All = 0, Online = 1, Assign = 2, Exclude = 3;
  static constexpr EnumMember members[] = {
      {"All", All}, {"Online", Online}, {"Assign", Assign}, {"Exclude", Exclude}};
};

// The values run from 0 to 7 without a gap and the entries keep that order, so SheShou, value 3,
// is also entry 3. A constant put in the middle would renumber those after it.
struct SwornEffectType {
  static constexpr int32_t All = 0, DaoKe = 1, JianXia = 2, SheShou = 3, GeDouJia = 4,
                           MaxCombat = 5, SecondCombat = 6, MinCombat = 7;
  static constexpr EnumMember members[] = {{"All", All},
                                           {"DaoKe", DaoKe},
                                           {"JianXia", JianXia},
                                           {"SheShou", SheShou},
                                           {"GeDouJia", GeDouJia},
                                           {"MaxCombat", MaxCombat},
                                           {"SecondCombat", SecondCombat},
                                           {"MinCombat", MinCombat}};
};

// Unlike the effect set, 0 here is None, so a modelType left at its default names no model.
struct SwornModelType {
  static constexpr int32_t None = 0, Level = 1, Equipment = 2, Gem = 3, CommonVein = 4,
                           SpecialVein = 5, Scripture = 6;
  static constexpr EnumMember members[] = {{"None", None},
                                           {"Level", Level},
                                           {"Equipment", Equipment},
                                           {"Gem", Gem},
                                           {"CommonVein", CommonVein},
                                           {"SpecialVein", SpecialVein},
                                           {"Scripture", Scripture}};
};

}  // namespace cfg
