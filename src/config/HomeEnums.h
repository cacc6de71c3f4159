// Code sets of the home tables: rooms, room and decoration qualities, decoration kinds and
// resources.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

// Codes of a decoration's quality, kept as plain int32 constants so that an int32 table field
// compares with them without a cast. The compiler therefore can't tell one set from another:
// DecoQuality::Third, RoomQuality::Third and HomeResType::Food are all 2, and swapped arguments to
// DecoUpgradeCfg::Find compile and look up another key.
struct DecoQuality {
  static constexpr int32_t First = 0, Second = 1, Third = 2;
  // The initialiser can name the constants only because they are declared above it: a static
  // member's initialiser sees just the part of the struct before it. A new constant goes before
  // this array and needs its own entry here, since nothing adds one by itself.
  static constexpr EnumMember members[] = {{"First", First}, {"Second", Second}, {"Third", Third}};
};

// Codes of the home resources. They run in the same order as the reword columns of the main room
// and room upgrade rows, but those columns are separate fields, so a code doesn't index them.
struct HomeResType {
  // Wood is 0, which is also the value a HomeResAmount starts with, so a resType left unset can't
  // be told from wood.
  static constexpr int32_t Wood = 0, Valuables = 1, Food = 2, Air = 3;
  static constexpr EnumMember members[] = {
      {"Wood", Wood}, {"Valuables", Valuables}, {"Food", Food}, {"Air", Air}};
};

// Codes of a room design's quality, one step longer than the decoration scale: 3 has a name here
// and none in DecoQuality.
struct RoomQuality {
  static constexpr int32_t First = 0, Second = 1, Third = 2, Forth = 3;
  static constexpr EnumMember members[] = {
      {"First", First}, {"Second", Second}, {"Third", Third}, {"Forth", Forth}};
};

// Codes of the kinds of room, 0 to 14 without gaps. RoomUpgradeCfg::Find and MaxLevel match a kind
// by number alone, so changing a constant makes the same call pick another kind's rows, or none.
struct RoomType {
  static constexpr int32_t ZhengTang = 0, TingYuan = 1, ZhengFang = 2, KuaYuan = 3, PianFang = 4,
                           BieYuan = 5, HuaTing = 6, DongXiangFang = 7, ChaoShouYouLang = 8,
                           XiXiangFang = 9, PianYuan = 10, DongErFang = 11, ShuTang = 12,
                           MaJiu = 13, XiErFang = 14;
  // Listed in code order, so the entry at index 9 is XiXiangFang with code 9. Keeping that order
  // makes a missing or doubled entry easy to see.
  static constexpr EnumMember members[] = {{"ZhengTang", ZhengTang},
                                           {"TingYuan", TingYuan},
                                           {"ZhengFang", ZhengFang},
                                           {"KuaYuan", KuaYuan},
                                           {"PianFang", PianFang},
                                           {"BieYuan", BieYuan},
                                           {"HuaTing", HuaTing},
                                           {"DongXiangFang", DongXiangFang},
                                           {"ChaoShouYouLang", ChaoShouYouLang},
                                           {"XiXiangFang", XiXiangFang},
                                           {"PianYuan", PianYuan},
                                           {"DongErFang", DongErFang},
                                           {"ShuTang", ShuTang},
                                           {"MaJiu", MaJiu},
                                           {"XiErFang", XiErFang}};
};

// Codes of the kinds of decoration, 0 to 54 without gaps. The kind is the first part of the key in
// DecoUpgradeCfg::Find: ChuangLian of quality Second at level 3 is looked up as (10, 1, 3).
struct DecoType {
  // The next free number is 55; inserting a kind in the middle and renumbering would shift the
  // later codes away from the numbers held in table rows.
  static constexpr int32_t XiangAn = 0, TiaoAn = 1, Deng = 2, Yi = 3, BaiBaoXiang = 4,
                           DaMuXiang = 5, ChaJi = 6, YuanZhuo = 7, GuaPing = 8, DengPing = 9,
                           ChuangLian = 10, Chuang = 11, Ta = 12, Zhang = 13, DiBan = 14,
                           DiTan = 15, PuTuan = 16, LiGui = 17, ChuGui = 18, DuoBaoGe = 19,
                           BiLu = 20, TongLu = 21, HuaJia = 22, ShuJia = 23, YiJia = 24,
                           ShiMoPan = 25, ShiZhuo = 26, QiPan = 27, ShiDeng = 28, ShiGanDang = 29,
                           GongDeng = 30, ShiZhu = 31, ShiShou = 32, ShiShi = 33, ShiBingYong = 34,
                           TongZhong = 35, TongDing = 36, JiaShan = 37, ZhuLin = 38, HuaTan = 39,
                           PenQuanChi = 40, WenQaun = 41, YuTang = 42, JingZi = 43, RuYi = 44,
                           ZhuTai = 45, PingZi = 46, TuHua = 47, GuanZi = 48, JinChan = 49,
                           FoXiang = 50, PenJing = 51, BiXi = 52, ZhongBiao = 53, YuGang = 54;
  // One entry for each constant above, in code order: index 41 holds WenQaun, spelled alike in
  // text and constant.
  static constexpr EnumMember members[] = {{"XiangAn", XiangAn},
                                           {"TiaoAn", TiaoAn},
                                           {"Deng", Deng},
                                           {"Yi", Yi},
                                           {"BaiBaoXiang", BaiBaoXiang},
                                           {"DaMuXiang", DaMuXiang},
                                           {"ChaJi", ChaJi},
                                           {"YuanZhuo", YuanZhuo},
                                           {"GuaPing", GuaPing},
                                           {"DengPing", DengPing},
                                           {"ChuangLian", ChuangLian},
                                           {"Chuang", Chuang},
                                           {"Ta", Ta},
                                           {"Zhang", Zhang},
                                           {"DiBan", DiBan},
                                           {"DiTan", DiTan},
                                           {"PuTuan", PuTuan},
                                           {"LiGui", LiGui},
                                           {"ChuGui", ChuGui},
                                           {"DuoBaoGe", DuoBaoGe},
                                           {"BiLu", BiLu},
                                           {"TongLu", TongLu},
                                           {"HuaJia", HuaJia},
                                           {"ShuJia", ShuJia},
                                           {"YiJia", YiJia},
                                           {"ShiMoPan", ShiMoPan},
                                           {"ShiZhuo", ShiZhuo},
                                           {"QiPan", QiPan},
                                           {"ShiDeng", ShiDeng},
                                           {"ShiGanDang", ShiGanDang},
                                           {"GongDeng", GongDeng},
                                           {"ShiZhu", ShiZhu},
                                           {"ShiShou", ShiShou},
                                           {"ShiShi", ShiShi},
                                           {"ShiBingYong", ShiBingYong},
                                           {"TongZhong", TongZhong},
                                           {"TongDing", TongDing},
                                           {"JiaShan", JiaShan},
                                           {"ZhuLin", ZhuLin},
                                           {"HuaTan", HuaTan},
                                           {"PenQuanChi", PenQuanChi},
                                           {"WenQaun", WenQaun},
                                           {"YuTang", YuTang},
                                           {"JingZi", JingZi},
                                           {"RuYi", RuYi},
                                           {"ZhuTai", ZhuTai},
                                           {"PingZi", PingZi},
                                           {"TuHua", TuHua},
                                           {"GuanZi", GuanZi},
                                           {"JinChan", JinChan},
                                           {"FoXiang", FoXiang},
                                           {"PenJing", PenJing},
                                           {"BiXi", BiXi},
                                           {"ZhongBiao", ZhongBiao},
                                           {"YuGang", YuGang}};
};

}  // namespace cfg
