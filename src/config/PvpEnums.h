// Code sets of the player-versus-player tables: point exchanges, bloody-arena tasks and ranks.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

// These codes start at 1 and the set has no member for 0, so an int32 left at its zero default
// matches no task type.
struct BloodyTaskType {
  // The codes are plain int32 values rather than a distinct enum type, so the compiler accepts a
  // code from another set: DayBattle here and ExchangeType::ForeverBuff are both 1.
  static constexpr int32_t DayBattle = 1, DayWin = 2, WeekBattle = 3, WeekWin = 4,
                           SeasonDuanwei = 5;
  // The array position is the code minus one: DayBattle, code 1, sits at index 0. A search by code
  // has to compare the stored value instead of indexing with it.
  static constexpr EnumMember members[] = {{"DayBattle", DayBattle},
                                           {"DayWin", DayWin},
                                           {"WeekBattle", WeekBattle},
                                           {"WeekWin", WeekWin},
                                           {"SeasonDuanwei", SeasonDuanwei}};
};

// Code 0 is a real member here, TemporaryBuff, so a zero default cannot be told apart from a
// deliberate TemporaryBuff.
struct ExchangeType {
  // The codes run from 0 to 4 without a gap. Table data that stores such a code holds just the
  // number, so renumbering a constant changes what existing rows mean.
  static constexpr int32_t TemporaryBuff = 0, ForeverBuff = 1, Maintain = 2, Destoryy = 3,
                           Challenge = 4;
  // Each label repeats the spelling of its constant, Destoryy included, so a match by text needs
  // exactly that spelling. The labels are separate string literals, and renaming a constant does
  // not change its label.
  static constexpr EnumMember members[] = {{"TemporaryBuff", TemporaryBuff},
                                           {"ForeverBuff", ForeverBuff},
                                           {"Maintain", Maintain},
                                           {"Destoryy", Destoryy},
                                           {"Challenge", Challenge}};
};

// The codes run from 0 (None) to 52 without a gap, in groups that share a name stem. The groups
// differ in size: 3, 4, then six of 5, and finally 20. A group therefore cannot be found by
// dividing the code: with (code - 1) / 5, codes 1 to 5 all give 0, although 1 to 3 are
// JiangHuMingShi and 4 and 5 are XiaYiXinXiu.
struct DuanWeiType {
  // The stem JiuZhouTianJiao appears twice, and the suffix style tells the two groups apart: One
  // to Five are codes 23 to 27, while the digits 1 to 20 are codes 33 to 52. JiuZhouTianJiaoOne
  // (23) and JiuZhouTianJiao1 (33) are thus different codes, with ChaoJiDaXia (28 to 32) between
  // them. In the digit group the code is 32 plus the suffix, so JiuZhouTianJiao7 is 39.
  static constexpr int32_t None = 0, JiangHuMingShiOne = 1, JiangHuMingShiTwo = 2,
                           JiangHuMingShiThree = 3, XiaYiXinXiuOne = 4, XiaYiXinXiuTwo = 5,
                           XiaYiXinXiuThree = 6, XiaYiXinXiuFour = 7, YouXiaJunZiOne = 8,
                           YouXiaJunZiTwo = 9, YouXiaJunZiThree = 10, YouXiaJunZiFour = 11,
                           YouXiaJunZiFive = 12, KuangShiHaoXiaOne = 13, KuangShiHaoXiaTwo = 14,
                           KuangShiHaoXiaThree = 15, KuangShiHaoXiaFour = 16,
                           KuangShiHaoXiaFive = 17, JueDaiWuShengOne = 18, JueDaiWuShengTwo = 19,
                           JueDaiWuShengThree = 20, JueDaiWuShengFour = 21, JueDaiWuShengFive = 22,
                           JiuZhouTianJiaoOne = 23, JiuZhouTianJiaoTwo = 24,
                           JiuZhouTianJiaoThree = 25, JiuZhouTianJiaoFour = 26,
                           JiuZhouTianJiaoFive = 27, ChaoJiDaXiaOne = 28, ChaoJiDaXiaTwo = 29,
                           ChaoJiDaXiaThree = 30, ChaoJiDaXiaFour = 31, ChaoJiDaXiaFive = 32,
                           JiuZhouTianJiao1 = 33, JiuZhouTianJiao2 = 34, JiuZhouTianJiao3 = 35,
                           JiuZhouTianJiao4 = 36, JiuZhouTianJiao5 = 37, JiuZhouTianJiao6 = 38,
                           JiuZhouTianJiao7 = 39, JiuZhouTianJiao8 = 40, JiuZhouTianJiao9 = 41,
                           JiuZhouTianJiao10 = 42, JiuZhouTianJiao11 = 43, JiuZhouTianJiao12 = 44,
                           JiuZhouTianJiao13 = 45, JiuZhouTianJiao14 = 46, JiuZhouTianJiao15 = 47,
                           JiuZhouTianJiao16 = 48, JiuZhouTianJiao17 = 49, JiuZhouTianJiao18 = 50,
                           JiuZhouTianJiao19 = 51, JiuZhouTianJiao20 = 52;
  // The entries follow code order from 0, so index and code agree: members[33] is
  // JiuZhouTianJiao1. Inserting or reordering an entry breaks that match. The compiler takes the
  // array length from the list and does not check that every constant is in it, so a new code
  // needs both a constant above and an entry here. The constants have to stay declared before this
  // array, because its initializer names them.
  static constexpr EnumMember members[] = {{"None", None},
                                           {"JiangHuMingShiOne", JiangHuMingShiOne},
                                           {"JiangHuMingShiTwo", JiangHuMingShiTwo},
                                           {"JiangHuMingShiThree", JiangHuMingShiThree},
                                           {"XiaYiXinXiuOne", XiaYiXinXiuOne},
                                           {"XiaYiXinXiuTwo", XiaYiXinXiuTwo},
                                           {"XiaYiXinXiuThree", XiaYiXinXiuThree},
                                           {"XiaYiXinXiuFour", XiaYiXinXiuFour},
                                           {"YouXiaJunZiOne", YouXiaJunZiOne},
                                           {"YouXiaJunZiTwo", YouXiaJunZiTwo},
                                           {"YouXiaJunZiThree", YouXiaJunZiThree},
                                           {"YouXiaJunZiFour", YouXiaJunZiFour},
                                           {"YouXiaJunZiFive", YouXiaJunZiFive},
                                           {"KuangShiHaoXiaOne", KuangShiHaoXiaOne},
                                           {"KuangShiHaoXiaTwo", KuangShiHaoXiaTwo},
                                           {"KuangShiHaoXiaThree", KuangShiHaoXiaThree},
                                           {"KuangShiHaoXiaFour", KuangShiHaoXiaFour},
                                           {"KuangShiHaoXiaFive", KuangShiHaoXiaFive},
                                           {"JueDaiWuShengOne", JueDaiWuShengOne},
                                           {"JueDaiWuShengTwo", JueDaiWuShengTwo},
                                           {"JueDaiWuShengThree", JueDaiWuShengThree},
                                           {"JueDaiWuShengFour", JueDaiWuShengFour},
                                           {"JueDaiWuShengFive", JueDaiWuShengFive},
                                           {"JiuZhouTianJiaoOne", JiuZhouTianJiaoOne},
                                           {"JiuZhouTianJiaoTwo", JiuZhouTianJiaoTwo},
                                           {"JiuZhouTianJiaoThree", JiuZhouTianJiaoThree},
                                           {"JiuZhouTianJiaoFour", JiuZhouTianJiaoFour},
                                           {"JiuZhouTianJiaoFive", JiuZhouTianJiaoFive},
                                           {"ChaoJiDaXiaOne", ChaoJiDaXiaOne},
                                           {"ChaoJiDaXiaTwo", ChaoJiDaXiaTwo},
                                           {"ChaoJiDaXiaThree", ChaoJiDaXiaThree},
                                           {"ChaoJiDaXiaFour", ChaoJiDaXiaFour},
                                           {"ChaoJiDaXiaFive", ChaoJiDaXiaFive},
                                           {"JiuZhouTianJiao1", JiuZhouTianJiao1},
                                           {"JiuZhouTianJiao2", JiuZhouTianJiao2},
                                           {"JiuZhouTianJiao3", JiuZhouTianJiao3},
                                           {"JiuZhouTianJiao4", JiuZhouTianJiao4},
                                           {"JiuZhouTianJiao5", JiuZhouTianJiao5},
                                           {"JiuZhouTianJiao6", JiuZhouTianJiao6},
                                           {"JiuZhouTianJiao7", JiuZhouTianJiao7},
                                           {"JiuZhouTianJiao8", JiuZhouTianJiao8},
                                           {"JiuZhouTianJiao9", JiuZhouTianJiao9},
                                           {"JiuZhouTianJiao10", JiuZhouTianJiao10},
                                           {"JiuZhouTianJiao11", JiuZhouTianJiao11},
                                           {"JiuZhouTianJiao12", JiuZhouTianJiao12},
                                           {"JiuZhouTianJiao13", JiuZhouTianJiao13},
                                           {"JiuZhouTianJiao14", JiuZhouTianJiao14},
                                           {"JiuZhouTianJiao15", JiuZhouTianJiao15},
                                           {"JiuZhouTianJiao16", JiuZhouTianJiao16},
                                           {"JiuZhouTianJiao17", JiuZhouTianJiao17},
                                           {"JiuZhouTianJiao18", JiuZhouTianJiao18},
                                           {"JiuZhouTianJiao19", JiuZhouTianJiao19},
                                           {"JiuZhouTianJiao20", JiuZhouTianJiao20}};
};

}  // namespace cfg
