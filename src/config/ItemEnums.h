// Code sets of the item, equipment, gem, jewelry and drop tables: item and equipment kinds,
// colours, upgrade stones and odds, recipe places, item sources, currencies and the parts of
// drops.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

// Declares compile-time data only, with no functions and no changing state. Each code is stated
// twice: as a constant to compare with, and as a name and value pair in `members`. The pairs refer
// to the constants, so a new number carries over by itself, but a new constant needs its own pair
// added by hand. The constants are plain int32_t, so the compiler accepts a code of one set where
// another is meant. That matters because names recur with other values: Gold is 2 in Currency, 3
// in UpgradeCurrency and -1 in getCfgSpecialId.
struct Currency {
  // Copper is 0, so a zeroed currency value reads as Copper and not as "no currency". `diamond`
  // begins with a small letter in both the constant and its text, so a case-sensitive match on
  // "Diamond" finds nothing.
  static constexpr int32_t Copper = 0, Silver = 1, Gold = 2, Glory = 3, diamond = 4, Bully = 5,
                           Brotherhood = 6, Kind = 7, DreamPoint = 8, DreamCoin = 9;
  // The array length comes from the list itself. Here the position of a pair equals its code, but
  // that does not hold for GetCfgFixed or getCfgSpecialId, so code shared by the sets has to
  // search by value and not index by it.
  static constexpr EnumMember members[] = {{"Copper", Copper},
                                           {"Silver", Silver},
                                           {"Gold", Gold},
                                           {"Glory", Glory},
                                           {"diamond", diamond},
                                           {"Bully", Bully},
                                           {"Brotherhood", Brotherhood},
                                           {"Kind", Kind},
                                           {"DreamPoint", DreamPoint},
                                           {"DreamCoin", DreamCoin}};
};

// Numbered apart from ItemType, although some names recur: Gem is 2 here and 1 there, Buddy is 3
// here and 5 there. A code has to be mapped by name when it passes from one set to the other.
struct DropType {
  // There is no "none" code. A drop whose type was left at 0 counts as Item.
  static constexpr int32_t Item = 0, Equipment = 1, Gem = 2, Buddy = 3, KongfuSoul = 4,
                           RoomDesign = 5, RoomDeco = 6, Jewelry = 7, Mounts = 8, MountsEquip = 9;
  static constexpr EnumMember members[] = {{"Item", Item},
                                           {"Equipment", Equipment},
                                           {"Gem", Gem},
                                           {"Buddy", Buddy},
                                           {"KongfuSoul", KongfuSoul},
                                           {"RoomDesign", RoomDesign},
                                           {"RoomDeco", RoomDeco},
                                           {"Jewelry", Jewelry},
                                           {"Mounts", Mounts},
                                           {"MountsEquip", MountsEquip}};
};

// White takes 0, so a colour that was left unset cannot be told from a white one by its code
// alone.
struct EquipmentColor {
  static constexpr int32_t White = 0, Blue = 1, Purple = 2, Orange = 3, Golden = 4;
  static constexpr EnumMember members[] = {
      {"White", White}, {"Blue", Blue}, {"Purple", Purple}, {"Orange", Orange}, {"Golden", Golden}};
};

// None holds 0, the same number JewelryAddCfg::PairedEquipType returns when no row matches, so
// real kinds have to start at 1.
struct EquipmentType {
  static constexpr int32_t None = 0, WuQi = 1, TouKui = 2, HuJia = 3, YaoDai = 4, Xie = 5,
                           HuWan = 6, XiangLian = 7, ErHuan = 8, ShouZhuo = 9, FaZan = 10,
                           JieZhi = 11, HuFu = 12;
  static constexpr EnumMember members[] = {
      {"None", None},     {"WuQi", WuQi},         {"TouKui", TouKui}, {"HuJia", HuJia},
      {"YaoDai", YaoDai}, {"Xie", Xie},           {"HuWan", HuWan},   {"XiangLian", XiangLian},
      {"ErHuan", ErHuan}, {"ShouZhuo", ShouZhuo}, {"FaZan", FaZan},   {"JieZhi", JieZhi},
      {"HuFu", HuFu}};
};

// Labels only: the set carries no percentages or limits. Code that turns an upgrade chance into
// one of these five steps must get its thresholds elsewhere.
struct EquipmentUpgradeProbDesc {
  // The codes rise with the likelihood, from Hardly at 0 to Definitely at 4, so they can be
  // compared by size. A step put in the middle must keep that order, which renumbers the steps
  // above it.
  static constexpr int32_t Hardly = 0, NeedLuck = 1, Maybe = 2, MoreLikely = 3, Definitely = 4;
  static constexpr EnumMember members[] = {{"Hardly", Hardly},
                                           {"NeedLuck", NeedLuck},
                                           {"Maybe", Maybe},
                                           {"MoreLikely", MoreLikely},
                                           {"Definitely", Definitely}};
};

// Chooses between two experience results. DropMainCfg::ExpAmount takes the smaller one when `func`
// is 1 and the larger one for every other value, unknown codes included. With results of 100 and
// 250, Min gives 100 and Max gives 250.
struct ExpFunc {
  // ExpAmount compares with a literal 1 and not with Min, so changing the number here would not
  // change the formula.
  static constexpr int32_t Max = 0, Min = 1;
  static constexpr EnumMember members[] = {{"Max", Max}, {"Min", Min}};
};

// Bag is 0, so a recipe row with a zeroed place appears under Bag; the set has no code for
// "nowhere".
struct FormulaAppearLocation {
  // HomeCecycle is spelled alike in the constant and in its text. Data that refers to the place by
  // name has to use that exact spelling, and a rename must cover both.
  static constexpr int32_t Bag = 0, RunActivity = 1, Cannibal = 2, HomeCecycle = 3,
                           HomeConversion = 4, BuddyTower = 5;
  static constexpr EnumMember members[] = {{"Bag", Bag},
                                           {"RunActivity", RunActivity},
                                           {"Cannibal", Cannibal},
                                           {"HomeCecycle", HomeCecycle},
                                           {"HomeConversion", HomeConversion},
                                           {"BuddyTower", BuddyTower}};
};

// The kind does not decide whether a gem can be raised: GemCfg::CanRaise looks at `upgradeNeedNum`
// alone.
struct GemType {
  static constexpr int32_t Normal = 0, Advanced = 1;
  static constexpr EnumMember members[] = {{"Normal", Normal}, {"Advanced", Advanced}};
};

// The empty code is -1 here, not 0 as in EquipmentType or UpgradeCurrency. A test against 0 would
// treat Recharge as missing.
struct GetCfgFixed {
  // NULL is a standard macro that the preprocessor would replace, so the constant needs the
  // trailing underscore.
  static constexpr int32_t NULL_ = -1, Recharge = 0, Shop = 1, Market = 2, LivingSkill = 3,
                           Tavern = 4, GloryShop = 5;
  // The text stays "NULL" without the underscore, since macros are not expanded inside string
  // literals. The -1 entry comes first and shifts the rest by one: Recharge, code 0, sits at index
  // 1.
  static constexpr EnumMember members[] = {
      {"NULL", NULL_},         {"Recharge", Recharge},       {"Shop", Shop},
      {"Market", Market},      {"LivingSkill", LivingSkill}, {"Tavern", Tavern},
      {"GloryShop", GloryShop}};
};

// All codes are below zero, so they cannot clash with ids that are zero or more. Here -1 means
// Gold, so it cannot double as a "none" mark as it does in GetCfgFixed.
struct getCfgSpecialId {
  // Gold, Silver and Copper run in the opposite direction to Currency when the sign is dropped:
  // -1, -2, -3 against 2, 1, 0. Negating a Currency code therefore gives the wrong entry: Silver,
  // 1, does become -1, but that is Gold.
  static constexpr int32_t Gold = -1, Silver = -2, Copper = -3, Vigour = -4, Merit = -5, Honor = -6,
                           Exp = -7, BuddyExp = -8, Buddy = -9;
  static constexpr EnumMember members[] = {
      {"Gold", Gold},     {"Silver", Silver},     {"Copper", Copper},
      {"Vigour", Vigour}, {"Merit", Merit},       {"Honor", Honor},
      {"Exp", Exp},       {"BuddyExp", BuddyExp}, {"Buddy", Buddy}};
};

// Equip is 0, so a zeroed type reads as equipment. The set is not a superset of DropType: Jewelry
// and Mounts have codes there and none here, so a drop type cannot always be turned into an item
// type.
struct ItemType {
  static constexpr int32_t Equip = 0, Gem = 1, EquipUpgrade = 2, Forge = 3, Skill = 4, Buddy = 5,
                           Treasure = 6, CanUse = 7, Compose = 8, Task = 9, Sundry = 10,
                           HomeDeco = 11, HomeItem = 12, KnowledgeBook = 13, ScriptureCanjuan = 14,
                           Mask = 15;
  static constexpr EnumMember members[] = {{"Equip", Equip},
                                           {"Gem", Gem},
                                           {"EquipUpgrade", EquipUpgrade},
                                           {"Forge", Forge},
                                           {"Skill", Skill},
                                           {"Buddy", Buddy},
                                           {"Treasure", Treasure},
                                           {"CanUse", CanUse},
                                           {"Compose", Compose},
                                           {"Task", Task},
                                           {"Sundry", Sundry},
                                           {"HomeDeco", HomeDeco},
                                           {"HomeItem", HomeItem},
                                           {"KnowledgeBook", KnowledgeBook},
                                           {"ScriptureCanjuan", ScriptureCanjuan},
                                           {"Mask", Mask}};
};

// The codes rise in letter order, so an ascending sort puts A first and D last, and a "greater
// than" test moves towards D.
struct Quality {
  static constexpr int32_t A = 0, B = 1, C = 2, D = 3;
  static constexpr EnumMember members[] = {{"A", A}, {"B", B}, {"C", C}, {"D", D}};
};

// General is 1 and not the zero value; a row with a zeroed type falls under FirstPass.
struct UniteDropType {
  static constexpr int32_t FirstPass = 0, General = 1, Extra = 2;
  static constexpr EnumMember members[] = {
      {"FirstPass", FirstPass}, {"General", General}, {"Extra", Extra}};
};

// None takes 0 and moves the shared names up by one against Currency: Copper is 1 here and 0
// there, diamond 5 here and 4 there. Used unconverted as a Currency code, Gold, 3, would mean
// Glory.
struct UpgradeCurrency {
  // Subtracting 1 gives the Currency code, but None has to be handled first, because 0 - 1 = -1 is
  // not a Currency. In the other direction, Bully and the codes after it have no counterpart here.
  static constexpr int32_t None = 0, Copper = 1, Silver = 2, Gold = 3, Glory = 4, diamond = 5;
  static constexpr EnumMember members[] = {{"None", None},     {"Copper", Copper},
                                           {"Silver", Silver}, {"Gold", Gold},
                                           {"Glory", Glory},   {"diamond", diamond}};
};

// BiCheng is the code EquipmentUpgradeCfg::IsSureSuccess looks for. That method tests a literal 3,
// so the two places must be changed together.
struct UpgradeStoneType {
  static constexpr int32_t PuTong = 0, BaoDi = 1, XingYun = 2, BiCheng = 3;
  static constexpr EnumMember members[] = {
      {"PuTong", PuTong}, {"BaoDi", BaoDi}, {"XingYun", XingYun}, {"BiCheng", BiCheng}};
};

// Codes run on through the whole list and do not restart for each activity, so one identifies its
// entry without the ExtraDropType. The parent cannot be computed from it: ShiJieBoss is 17 there
// and owns 33 to 36 here, while YeLangKu is 8 there and owns 13 and 14.
struct ExtraDropSubType {
  // Names end in ExtraDrop or ExtraMulti, except Null and BiWuDaHuiSingleExtraExp. The endings
  // follow no numeric pattern: 1 and 3 are ExtraMulti, yet 7 and 9 are ExtraDrop. Code that treats
  // them differently has to list the codes and not test a range or odd and even.
  static constexpr int32_t Null = 0, HouShanShiKuEachExpExtraMulti = 1,
                           HouShanShiKuEachExtraDrop = 2, XunMiZhiYinFinishExtraMulti = 3,
                           XunMiZhiYinRankExtraDrop = 4, YinShiZuoDuiFinishExtraMulti = 5,
                           YinShiZuoDuiRankExtraDrop = 6, KeJuSingleExtraDrop = 7,
                           KeJuSingleTwentyExtraDrop = 8, MingXiangXiuLianExtraDrop = 9,
                           BiWuDaHuiSingleExtraDrop = 10, BiWuDaHuiSingleExtraExp = 11,
                           BiWuDaHuiRankExtraMulti = 12, YeLangKuSingleExtraDrop = 13,
                           YeLangKuAccountExtraDrop = 14, KaiZongDaDianSingleExtraDrop = 15,
                           KaiZongDaDianAccountExtraDrop = 16, YuZhuLinAllExtraDrop = 17,
                           YuZhuLinFiveTenExtraDrop = 18, YuZhuLinThreeEightExtraDrop = 19,
                           JinFuDaZhanSingleExtraDrop = 20, JinFuDaZhanAccountExtraDrop = 21,
                           LuanDouTangJoinExtraDrop = 22, LuanDouTangSuccessExtraDrop = 23,
                           LuanDouTangRankExtraDrop = 24, BangPaiHeJiuSingleExtraDrop = 25,
                           BangPaiHeJiuSingleExtraMulti = 26, BangPaiGongXianSingleExtraDrop = 27,
                           BangPaiGongXianTenExtraDrop = 28, BangPaiLianSaiAllExtraMulti = 29,
                           BangPaiLianSaiPKExtraDrop = 30, XueZhanDaoDiSingleExtraDrop = 31,
                           XueZhanDaoDiRankExtraMulti = 32, ShiJieBossTeamOneExtraDrop = 33,
                           ShiJieBossTeamTwoExtraDrop = 34, ShiJieBossTeamThreeExtraDrop = 35,
                           ShiJieBossTeamFourExtraDrop = 36, WenQuanSingleExtraMulti = 37,
                           WenQuanSingleExtraDrop = 38, WenQuanPKExtraDrop = 39,
                           ShiRenGuAccountExtraMulti = 40, ShiRenGuOpenExtraDrop = 41,
                           ShiRenGuPKExtraDrop = 42, BaoTuRenWuSingleExtraDrop = 43,
                           BaoTuRenWuTenExtraDrop = 44, LiLianZhiTaSigleExtraDrop = 45,
                           LiLianZhiTaKeyPassExtraDrop = 46, ShiMenRenWuSingleExtraDrop = 47,
                           ShiMenRenWuTenExtraDrop = 48;
  // The pairs follow code order from 0 to 48, which makes a gap easy to spot when a code is added.
  // The compiler does not report a constant that has no pair.
  static constexpr EnumMember members[] = {
      {"Null", Null},
      {"HouShanShiKuEachExpExtraMulti", HouShanShiKuEachExpExtraMulti},
      {"HouShanShiKuEachExtraDrop", HouShanShiKuEachExtraDrop},
      {"XunMiZhiYinFinishExtraMulti", XunMiZhiYinFinishExtraMulti},
      {"XunMiZhiYinRankExtraDrop", XunMiZhiYinRankExtraDrop},
      {"YinShiZuoDuiFinishExtraMulti", YinShiZuoDuiFinishExtraMulti},
      {"YinShiZuoDuiRankExtraDrop", YinShiZuoDuiRankExtraDrop},
      {"KeJuSingleExtraDrop", KeJuSingleExtraDrop},
      {"KeJuSingleTwentyExtraDrop", KeJuSingleTwentyExtraDrop},
      {"MingXiangXiuLianExtraDrop", MingXiangXiuLianExtraDrop},
      {"BiWuDaHuiSingleExtraDrop", BiWuDaHuiSingleExtraDrop},
      {"BiWuDaHuiSingleExtraExp", BiWuDaHuiSingleExtraExp},
      {"BiWuDaHuiRankExtraMulti", BiWuDaHuiRankExtraMulti},
      {"YeLangKuSingleExtraDrop", YeLangKuSingleExtraDrop},
      {"YeLangKuAccountExtraDrop", YeLangKuAccountExtraDrop},
      {"KaiZongDaDianSingleExtraDrop", KaiZongDaDianSingleExtraDrop},
      {"KaiZongDaDianAccountExtraDrop", KaiZongDaDianAccountExtraDrop},
      {"YuZhuLinAllExtraDrop", YuZhuLinAllExtraDrop},
      {"YuZhuLinFiveTenExtraDrop", YuZhuLinFiveTenExtraDrop},
      {"YuZhuLinThreeEightExtraDrop", YuZhuLinThreeEightExtraDrop},
      {"JinFuDaZhanSingleExtraDrop", JinFuDaZhanSingleExtraDrop},
      {"JinFuDaZhanAccountExtraDrop", JinFuDaZhanAccountExtraDrop},
      {"LuanDouTangJoinExtraDrop", LuanDouTangJoinExtraDrop},
      {"LuanDouTangSuccessExtraDrop", LuanDouTangSuccessExtraDrop},
      {"LuanDouTangRankExtraDrop", LuanDouTangRankExtraDrop},
      {"BangPaiHeJiuSingleExtraDrop", BangPaiHeJiuSingleExtraDrop},
      {"BangPaiHeJiuSingleExtraMulti", BangPaiHeJiuSingleExtraMulti},
      {"BangPaiGongXianSingleExtraDrop", BangPaiGongXianSingleExtraDrop},
      {"BangPaiGongXianTenExtraDrop", BangPaiGongXianTenExtraDrop},
      {"BangPaiLianSaiAllExtraMulti", BangPaiLianSaiAllExtraMulti},
      {"BangPaiLianSaiPKExtraDrop", BangPaiLianSaiPKExtraDrop},
      {"XueZhanDaoDiSingleExtraDrop", XueZhanDaoDiSingleExtraDrop},
      {"XueZhanDaoDiRankExtraMulti", XueZhanDaoDiRankExtraMulti},
      {"ShiJieBossTeamOneExtraDrop", ShiJieBossTeamOneExtraDrop},
      {"ShiJieBossTeamTwoExtraDrop", ShiJieBossTeamTwoExtraDrop},
      {"ShiJieBossTeamThreeExtraDrop", ShiJieBossTeamThreeExtraDrop},
      {"ShiJieBossTeamFourExtraDrop", ShiJieBossTeamFourExtraDrop},
      {"WenQuanSingleExtraMulti", WenQuanSingleExtraMulti},
      {"WenQuanSingleExtraDrop", WenQuanSingleExtraDrop},
      {"WenQuanPKExtraDrop", WenQuanPKExtraDrop},
      {"ShiRenGuAccountExtraMulti", ShiRenGuAccountExtraMulti},
      {"ShiRenGuOpenExtraDrop", ShiRenGuOpenExtraDrop},
      {"ShiRenGuPKExtraDrop", ShiRenGuPKExtraDrop},
      {"BaoTuRenWuSingleExtraDrop", BaoTuRenWuSingleExtraDrop},
      {"BaoTuRenWuTenExtraDrop", BaoTuRenWuTenExtraDrop},
      {"LiLianZhiTaSigleExtraDrop", LiLianZhiTaSigleExtraDrop},
      {"LiLianZhiTaKeyPassExtraDrop", LiLianZhiTaKeyPassExtraDrop},
      {"ShiMenRenWuSingleExtraDrop", ShiMenRenWuSingleExtraDrop},
      {"ShiMenRenWuTenExtraDrop", ShiMenRenWuTenExtraDrop}};
};

// The names do not match the prefixes of ExtraDropSubType one to one. ShiMenGongXian,
// ChuangWangBaoZang, FuQi, ShaMoLvZhou, JingZhongHuanJing and Attack have no sub type, while
// BaoTuRenWu and ShiMenRenWu occur only among the sub types.
struct ExtraDropType {
  // Both extra drop sets start with Null at 0 and then part: 8 is YeLangKu here but
  // KeJuSingleTwentyExtraDrop there, so swapping the two columns yields valid but unrelated codes.
  static constexpr int32_t Null = 0, HouShanShiKu = 1, ShiMenGongXian = 2, XunMiZhiYin = 3,
                           YinShiZuoDui = 4, KeJu = 5, MingXiangXiuLian = 6, BiWuDaHui = 7,
                           YeLangKu = 8, KaiZongDaDian = 9, YuZhuLin = 10, JinFuDaZhan = 11,
                           LuanDouTang = 12, BangPaiHeJiu = 13, BangPaiGongXian = 14,
                           BangPaiLianSai = 15, XueZhanDaoDi = 16, ShiJieBoss = 17,
                           ChuangWangBaoZang = 18, WenQuan = 19, ShiRenGu = 20, LiLianZhiTa = 21,
                           FuQi = 22, ShaMoLvZhou = 23, JingZhongHuanJing = 24, Attack = 25;
  static constexpr EnumMember members[] = {{"Null", Null},
                                           {"HouShanShiKu", HouShanShiKu},
                                           {"ShiMenGongXian", ShiMenGongXian},
                                           {"XunMiZhiYin", XunMiZhiYin},
                                           {"YinShiZuoDui", YinShiZuoDui},
                                           {"KeJu", KeJu},
                                           {"MingXiangXiuLian", MingXiangXiuLian},
                                           {"BiWuDaHui", BiWuDaHui},
                                           {"YeLangKu", YeLangKu},
                                           {"KaiZongDaDian", KaiZongDaDian},
                                           {"YuZhuLin", YuZhuLin},
                                           {"JinFuDaZhan", JinFuDaZhan},
                                           {"LuanDouTang", LuanDouTang},
                                           {"BangPaiHeJiu", BangPaiHeJiu},
                                           {"BangPaiGongXian", BangPaiGongXian},
                                           {"BangPaiLianSai", BangPaiLianSai},
                                           {"XueZhanDaoDi", XueZhanDaoDi},
                                           {"ShiJieBoss", ShiJieBoss},
                                           {"ChuangWangBaoZang", ChuangWangBaoZang},
                                           {"WenQuan", WenQuan},
                                           {"ShiRenGu", ShiRenGu},
                                           {"LiLianZhiTa", LiLianZhiTa},
                                           {"FuQi", FuQi},
                                           {"ShaMoLvZhou", ShaMoLvZhou},
                                           {"JingZhongHuanJing", JingZhongHuanJing},
                                           {"Attack", Attack}};
};

}  // namespace cfg
