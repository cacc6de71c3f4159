// Code sets of the activity tables: the daily activities and their team modes.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

// Plain int32_t constants in a struct, not an enum, so they compare with integer table columns
// without a cast. The codes run from 0 without gaps, so here a code equals its position in
// members: Whatever is 2 and sits at index 2. A zero-initialised column reads as Single.
struct TeamMode {
  static constexpr int32_t Single = 0, Team = 1, Whatever = 2;
  // Pairs each constant with its name by hand; a new constant needs its own entry here as well.
  static constexpr EnumMember members[] = {
      {"Single", Single}, {"Team", Team}, {"Whatever", Whatever}};
};

// After NULL_ at -1 the codes run from 2 to 30 without gaps. 0 and 1 name no activity, so an
// activityType left at its default of 0 matches no constant, not even NULL_.
struct ActivityType {
  // The trailing underscore keeps the identifier apart from the standard NULL macro, which the
  // preprocessor would otherwise replace.
  static constexpr int32_t NULL_ = -1, HouShanShiKu = 2, ShiMenGongXian = 3, XunMiZhiYin = 4,
                           YinShiZuoDui = 5, KeJu = 6, MingXiangXiuLian = 7, MenPaiTiaoZhan = 8,
                           YeLangKu = 9, KaiZongDaDian = 10, YuZhuLin = 11, JinFuDaZhan = 12,
                           LuanDouTang = 13, BangPaiHeJiu = 14, BangPaiGongXian = 15,
                           BangPaiLianSai = 16, XueZhanDaoDi = 17, JingYingBoss = 18,
                           ChuangWangBaoZang = 19, WenQuan = 20, ShiRenGu = 21, LiLianZhiTa = 22,
                           ShaMoLvZhou = 23, JingZhongHuanJing = 24, QuanFuZhengBaSai = 25,
                           FuQiFuBen = 26, BuddyTower = 27, SpouseZhengBaSai = 28, Attack = 29,
                           NewTower = 30;
  // Positions are not codes in this set: NULL_ is at index 0 and code 2 at index 1, so NewTower,
  // code 30, is at index 29. Find an entry by comparing its value, not by indexing with the code.
  // The first name is the text "NULL" without the underscore, which is possible because macros are
  // not expanded inside string literals.
  static constexpr EnumMember members[] = {{"NULL", NULL_},
                                           {"HouShanShiKu", HouShanShiKu},
                                           {"ShiMenGongXian", ShiMenGongXian},
                                           {"XunMiZhiYin", XunMiZhiYin},
                                           {"YinShiZuoDui", YinShiZuoDui},
                                           {"KeJu", KeJu},
                                           {"MingXiangXiuLian", MingXiangXiuLian},
                                           {"MenPaiTiaoZhan", MenPaiTiaoZhan},
                                           {"YeLangKu", YeLangKu},
                                           {"KaiZongDaDian", KaiZongDaDian},
                                           {"YuZhuLin", YuZhuLin},
                                           {"JinFuDaZhan", JinFuDaZhan},
                                           {"LuanDouTang", LuanDouTang},
                                           {"BangPaiHeJiu", BangPaiHeJiu},
                                           {"BangPaiGongXian", BangPaiGongXian},
                                           {"BangPaiLianSai", BangPaiLianSai},
                                           {"XueZhanDaoDi", XueZhanDaoDi},
                                           {"JingYingBoss", JingYingBoss},
                                           {"ChuangWangBaoZang", ChuangWangBaoZang},
                                           {"WenQuan", WenQuan},
                                           {"ShiRenGu", ShiRenGu},
                                           {"LiLianZhiTa", LiLianZhiTa},
                                           {"ShaMoLvZhou", ShaMoLvZhou},
                                           {"JingZhongHuanJing", JingZhongHuanJing},
                                           {"QuanFuZhengBaSai", QuanFuZhengBaSai},
                                           {"FuQiFuBen", FuQiFuBen},
                                           {"BuddyTower", BuddyTower},
                                           {"SpouseZhengBaSai", SpouseZhengBaSai},
                                           {"Attack", Attack},
                                           {"NewTower", NewTower}};
};

}  // namespace cfg
