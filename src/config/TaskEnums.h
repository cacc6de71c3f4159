// Code sets of the task, plot, dialogue-tree, guide and function tables: task kinds, triggers,
// navigation, resets, guide phases, dialogue speakers, plot trails and the game functions.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

// The codes are plain int32 constants, so they compare directly with an int32 field, but the
// compiler does not object when a constant of another set is used by mistake. There is no code for
// "unset" here: a zero reads as Client.
struct GuideEndType {
  // Static constexpr members are implicitly inline, so the header can be included in many sources
  // without a separate definition of them.
  static constexpr int32_t Client = 0, Server = 1;
  // The pairs are kept by hand. A constant added above but not here still compiles and is simply
  // absent from the list. The array must stay below the constants, because its initializer can
  // only use members already declared. Its length follows from the initializer, so there is no
  // count to update.
  static constexpr EnumMember members[] = {{"Client", Client}, {"Server", Server}};
};

// The codes run from 0 to 17 without a gap and the list below has them in the same order, so the
// entry at index 6 is Tap = 6. Adding a code at the end with the next value keeps that match.
struct GuidePhaseType {
  // Swipes and moves use the same order of directions (left, right, up, down), so a move code is
  // the matching swipe code plus 6: SwipeUp = 4, MoveUp = 10. Swipes fill 2 to 5, moves 8 to 11
  // and the three Select codes 12 to 14. The tap codes are scattered over 1, 6, 7 and 17, so one
  // range check can't cover them.
  static constexpr int32_t None = 0, LongTap = 1, SwipeLeft = 2, SwipeRight = 3, SwipeUp = 4,
                           SwipeDown = 5, Tap = 6, DoubleTap = 7, MoveLeft = 8, MoveRight = 9,
                           MoveUp = 10, MoveDown = 11, Select = 12, VagueSelect = 13,
                           OnlySelect = 14, Shake = 15, Speak = 16, DoubleTap2Fingers = 17;
  // Each text is a literal of its own, not derived from the constant. Renaming a constant leaves
  // the old text in place until both are edited.
  static constexpr EnumMember members[] = {{"None", None},
                                           {"LongTap", LongTap},
                                           {"SwipeLeft", SwipeLeft},
                                           {"SwipeRight", SwipeRight},
                                           {"SwipeUp", SwipeUp},
                                           {"SwipeDown", SwipeDown},
                                           {"Tap", Tap},
                                           {"DoubleTap", DoubleTap},
                                           {"MoveLeft", MoveLeft},
                                           {"MoveRight", MoveRight},
                                           {"MoveUp", MoveUp},
                                           {"MoveDown", MoveDown},
                                           {"Select", Select},
                                           {"VagueSelect", VagueSelect},
                                           {"OnlySelect", OnlySelect},
                                           {"Shake", Shake},
                                           {"Speak", Speak},
                                           {"DoubleTap2Fingers", DoubleTap2Fingers}};
};

// Shares the names Npc and Spot with TaskNavType and TaskTriggerType, but not their values. Spot
// is 4 here, 2 for navigation and 3 for triggers, so a navigation code of 2 compared with this set
// would match Npc.
struct LogicTreeSpeakerType {
  // Self and SelfSide are separate codes, 1 and 5; a test for one does not cover the other.
  static constexpr int32_t None = 0, Self = 1, Npc = 2, Buddy = 3, Spot = 4, SelfSide = 5,
                           OtherSide = 6;
  static constexpr EnumMember members[] = {
      {"None", None},          {"Self", Self}, {"Npc", Npc},
      {"Buddy", Buddy},        {"Spot", Spot}, {"SelfSide", SelfSide},
      {"OtherSide", OtherSide}};
};

// Has no None, so a field holding zero can't be told apart from one deliberately set to Item.
struct TaskCollectThingType {
  // Item is 0 in TaskTriggerType as well, but 1 means Gem here and Npc there, so the two sets
  // agree on zero only.
  static constexpr int32_t Item = 0, Gem = 1;
  static constexpr EnumMember members[] = {{"Item", Item}, {"Gem", Gem}};
};

// Zero is None, so a zeroed field names neither an Npc nor a Spot.
struct TaskNavType {
  static constexpr int32_t None = 0, Npc = 1, Spot = 2;
  // Inside the struct the bare name Npc finds this set's own constant, which lets several sets
  // reuse a name without a clash.
  static constexpr EnumMember members[] = {{"None", None}, {"Npc", Npc}, {"Spot", Spot}};
};

// The codes are exclusive choices, not bits to combine: All = 2 does not contain Fixed = 1, since
// 2 & 1 is 0. Compare them with ==.
struct TaskRecycleType {
  static constexpr int32_t None = 0, Fixed = 1, All = 2;
  static constexpr EnumMember members[] = {{"None", None}, {"Fixed", Fixed}, {"All", All}};
};

// Daily = 1 and Weekly = 2 are codes, not lengths of time, so they must not enter date arithmetic
// as a number of days.
struct TaskResetType {
  static constexpr int32_t None = 0, Daily = 1, Weekly = 2, TimeOut = 3;
  static constexpr EnumMember members[] = {
      {"None", None}, {"Daily", Daily}, {"Weekly", Weekly}, {"TimeOut", TimeOut}};
};

// Zero is Item here, whereas it is None in TaskNavType, so a check for a nonzero code does not
// mean "has a trigger". Npc is 1 in both sets while Spot is 3 here and 2 there; a mix-up of the
// two would pass a test with Npc and fail with Spot.
struct TaskTriggerType {
  static constexpr int32_t Item = 0, Npc = 1, Auto = 2, Spot = 3;
  static constexpr EnumMember members[] = {
      {"Item", Item}, {"Npc", Npc}, {"Auto", Auto}, {"Spot", Spot}};
};

// Zero is Main, so a kind that was never filled in looks like a main task. Function also has a
// Main, but with the value 1, which is Branch in this set.
struct TaskType {
  static constexpr int32_t Main = 0, Branch = 1, Holiday = 2, Hidden = 3, Everyday = 4, Loop = 5,
                           Ins = 6;
  // The entries read row by row in value order, from Main = 0 to Ins = 6, so an index into the
  // list equals the code.
  static constexpr EnumMember members[] = {
      {"Main", Main},         {"Branch", Branch}, {"Holiday", Holiday}, {"Hidden", Hidden},
      {"Everyday", Everyday}, {"Loop", Loop},     {"Ins", Ins}};
};

// Uses the same two values as TrailType. Swapping the two fields compiles and stays in range: a
// Bezier mode read as a trail type would come out as PingPong, since both are 1.
struct TrailMode {
  static constexpr int32_t Line = 0, Bezier = 1;
  static constexpr EnumMember members[] = {{"Line", Line}, {"Bezier", Bezier}};
};

// Independent of TrailMode: the two sets together give four combinations, and neither code can be
// worked out from the other.
struct TrailType {
  static constexpr int32_t Monotonic = 0, PingPong = 1;
  static constexpr EnumMember members[] = {{"Monotonic", Monotonic}, {"PingPong", PingPong}};
};

// The widest set here, and one with gaps. A loop from None to Mount meets numbers that have no
// constant, so walk the members list instead of counting through the values.
struct Function {
  // The numbers 15, 25 to 28 and 30 have no constant: Friend = 14 is followed by Ladder = 16,
  // GetBuddy = 24 by Trade = 29, and Trade by WorldChannel = 31. Existing values must stay as they
  // are when a function is added, because stored table data carries the number and not the name.
  // Closing a gap by renumbering would make such data select another function.
  static constexpr int32_t None = 0, Main = 1, Melody = 2, Recall = 3, Buddy = 4, FirstEquip = 5,
                           Forge = 6, Poem = 7, MenpaiLoopTask = 8, Skill = 9, Rank = 10, Math = 11,
                           Train = 12, SetUpMenpai = 13, Friend = 14, Ladder = 16,
                           EquipUpgrade = 17, Gem = 18, WolfCave = 19, Grab = 20, Contest = 21,
                           KingHouse = 22, Faction = 23, GetBuddy = 24, Trade = 29,
                           WorldChannel = 31, FriendChannel = 32, Shop = 33, Task = 34, Bag = 35,
                           Bloody = 36, TeamChannel = 37, Achieve = 38, ForceBuy = 39,
                           Shortcut = 40, Boss = 41, TreasureLoop = 42, Recommend = 43, Spring = 44,
                           KongfuSoul = 45, Deal = 46, Cannibal = 47, Home = 48, Tower = 49,
                           ShanMoLvZhou = 50, JingZhongHuanJing = 51, QuanFuZhengBa = 52,
                           FuQiFuBen = 53, Scripture = 54, BuddyTower = 55, ZhenFa = 56,
                           Wisdom = 57, Vein = 58, Jewelry = 59, Attack = 60, Mask = 61, Medal = 62,
                           NewTower = 63, Dream = 64, Hunt = 65, Mount = 66;
  // An index into this list is not the code once the first gap is passed. Friend is at index 14
  // with code 14, but Ladder is at index 15 with code 16, Trade at 24 with 29 and Mount at 60 with
  // 66. Finding a name by code therefore needs a search that compares the values; members[code]
  // would give a wrong entry or run past the end.
  static constexpr EnumMember members[] = {{"None", None},
                                           {"Main", Main},
                                           {"Melody", Melody},
                                           {"Recall", Recall},
                                           {"Buddy", Buddy},
                                           {"FirstEquip", FirstEquip},
                                           {"Forge", Forge},
                                           {"Poem", Poem},
                                           {"MenpaiLoopTask", MenpaiLoopTask},
                                           {"Skill", Skill},
                                           {"Rank", Rank},
                                           {"Math", Math},
                                           {"Train", Train},
                                           {"SetUpMenpai", SetUpMenpai},
                                           {"Friend", Friend},
                                           {"Ladder", Ladder},
                                           {"EquipUpgrade", EquipUpgrade},
                                           {"Gem", Gem},
                                           {"WolfCave", WolfCave},
                                           {"Grab", Grab},
                                           {"Contest", Contest},
                                           {"KingHouse", KingHouse},
                                           {"Faction", Faction},
                                           {"GetBuddy", GetBuddy},
                                           {"Trade", Trade},
                                           {"WorldChannel", WorldChannel},
                                           {"FriendChannel", FriendChannel},
                                           {"Shop", Shop},
                                           {"Task", Task},
                                           {"Bag", Bag},
                                           {"Bloody", Bloody},
                                           {"TeamChannel", TeamChannel},
                                           {"Achieve", Achieve},
                                           {"ForceBuy", ForceBuy},
                                           {"Shortcut", Shortcut},
                                           {"Boss", Boss},
                                           {"TreasureLoop", TreasureLoop},
                                           {"Recommend", Recommend},
                                           {"Spring", Spring},
                                           {"KongfuSoul", KongfuSoul},
                                           {"Deal", Deal},
                                           {"Cannibal", Cannibal},
                                           {"Home", Home},
                                           {"Tower", Tower},
                                           {"ShanMoLvZhou", ShanMoLvZhou},
                                           {"JingZhongHuanJing", JingZhongHuanJing},
                                           {"QuanFuZhengBa", QuanFuZhengBa},
                                           {"FuQiFuBen", FuQiFuBen},
                                           {"Scripture", Scripture},
                                           {"BuddyTower", BuddyTower},
                                           {"ZhenFa", ZhenFa},
                                           {"Wisdom", Wisdom},
                                           {"Vein", Vein},
                                           {"Jewelry", Jewelry},
                                           {"Attack", Attack},
                                           {"Mask", Mask},
                                           {"Medal", Medal},
                                           {"NewTower", NewTower},
                                           {"Dream", Dream},
                                           {"Hunt", Hunt},
                                           {"Mount", Mount}};
};

// Numbered separately from Function, even where the names are the same: Boss is 27 here and 41
// there, Attack 44 and 60, NewTower 45 and 63. The code 44 is Attack in this set and Spring in
// Function, so passing one kind of code where the other is expected picks a different entry and
// raises no error.
struct FunctionExplainType {
  // Starts at 1 with no None, so zero matches no constant in this set. From there the codes run to
  // 45 without a gap.
  static constexpr int32_t BuddyPlay = 1, huobanshengxing = 2, zhuangbei = 3, zhuangbeiqianghua = 4,
                           yushixiangqian = 5, wuxue = 6, duiwu = 7, banghui = 8, xunmizhiyin = 9,
                           yinshizuodui = 10, mingxiangxiulian = 11, shimengongxian = 12,
                           houshanshiku = 13, biwudahui = 14, kaizongdadian = 15, yelangku = 16,
                           jinfudazhan = 17, yuzhulin = 18, luandoutang = 19, banghuihejiu = 20,
                           bangpaigongxian = 21, bangzhan = 22, xuezhandaodi = 23, keju = 24,
                           shenghuojineng = 25, huobanshuangxiu = 26, Boss = 27, Spring = 28,
                           Strategy = 29, kongfuSoul = 30, deal = 31, cannibal = 32,
                           resplunder = 33, tower = 34, ressteal = 35, ShaMoLvZhou = 36,
                           JingZhongHuanJing = 37, JieHun = 38, QuanFuZhengBaSai = 39,
                           FuQiFuBen = 40, BuddyWish = 41, BuddyTower = 42, SpouseFight = 43,
                           Attack = 44, NewTower = 45;
  // The first entry has code 1, so a code sits at index code - 1: Boss = 27 is at index 26. Texts
  // differ from those of Function in case or spelling (kongfuSoul and KongfuSoul, ShaMoLvZhou and
  // ShanMoLvZhou), so an exact text match does not carry over from one set to the other.
  static constexpr EnumMember members[] = {{"BuddyPlay", BuddyPlay},
                                           {"huobanshengxing", huobanshengxing},
                                           {"zhuangbei", zhuangbei},
                                           {"zhuangbeiqianghua", zhuangbeiqianghua},
                                           {"yushixiangqian", yushixiangqian},
                                           {"wuxue", wuxue},
                                           {"duiwu", duiwu},
                                           {"banghui", banghui},
                                           {"xunmizhiyin", xunmizhiyin},
                                           {"yinshizuodui", yinshizuodui},
                                           {"mingxiangxiulian", mingxiangxiulian},
                                           {"shimengongxian", shimengongxian},
                                           {"houshanshiku", houshanshiku},
                                           {"biwudahui", biwudahui},
                                           {"kaizongdadian", kaizongdadian},
                                           {"yelangku", yelangku},
                                           {"jinfudazhan", jinfudazhan},
                                           {"yuzhulin", yuzhulin},
                                           {"luandoutang", luandoutang},
                                           {"banghuihejiu", banghuihejiu},
                                           {"bangpaigongxian", bangpaigongxian},
                                           {"bangzhan", bangzhan},
                                           {"xuezhandaodi", xuezhandaodi},
                                           {"keju", keju},
                                           {"shenghuojineng", shenghuojineng},
                                           {"huobanshuangxiu", huobanshuangxiu},
                                           {"Boss", Boss},
                                           {"Spring", Spring},
                                           {"Strategy", Strategy},
                                           {"kongfuSoul", kongfuSoul},
                                           {"deal", deal},
                                           {"cannibal", cannibal},
                                           {"resplunder", resplunder},
                                           {"tower", tower},
                                           {"ressteal", ressteal},
                                           {"ShaMoLvZhou", ShaMoLvZhou},
                                           {"JingZhongHuanJing", JingZhongHuanJing},
                                           {"JieHun", JieHun},
                                           {"QuanFuZhengBaSai", QuanFuZhengBaSai},
                                           {"FuQiFuBen", FuQiFuBen},
                                           {"BuddyWish", BuddyWish},
                                           {"BuddyTower", BuddyTower},
                                           {"SpouseFight", SpouseFight},
                                           {"Attack", Attack},
                                           {"NewTower", NewTower}};
};

}  // namespace cfg
