// Integer code sets of the game data. Table files, messages and code all carry the plain
// numbers; each set is a struct of named int32 constants plus its members in declaration order
// (a walk over `members` follows that order, not the values). Names are kept exactly as the
// content uses them, misspellings and pinyin words included. The member NULL of four sets is
// spelled NULL_ here because NULL is a macro of the C library; its listed name stays "NULL".
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace cfg {

// Holds the integer codes of the game data as compile-time tables, so that code can use named
// numbers and a walk can turn a number into its name or back. Each set defines its constants
// first, then a members array of EnumMember pairs (listed text and number) built from them;
// AllEnums at the end gathers these arrays into EnumInfo rows. Everything is constexpr, so there
// is no mutable state and no call order to respect. The links are kept by hand: a constant left
// out of members, or a set left out of AllEnums, still compiles but stays invisible to a walk.
struct EnumMember {
  // Points at a string literal, so the text lives for the whole program and is not to be freed.
  // Equal names may or may not share an address, so compare the characters and not the pointers.
  // Case counts: Currency lists "Gold" but "diamond".
  const char* name;
  // Signed, because some sets use negative codes, down to -9 in getCfgSpecialId. It is a code and
  // not a position in the array: in RankType the entry at index 9 carries 20.
  int32_t value;
};

// Describes a set without naming its type, so that sets of different lengths fit into the one
// AllEnums array: CourageType has 3 entries and PropType 193, yet both rows have the same shape.
// It is a view on static data and owns nothing.
struct EnumInfo {
  // Typed by hand in AllEnums beside the struct it belongs to, so renaming a struct does not
  // change this text. The case follows the struct name, as in getCfgSpecialId with its small first
  // letter.
  const char* name;
  // First entry of the set's static array. The array decays to this pointer and loses its length,
  // and no terminating entry marks the end, so a loop needs count as its bound.
  const EnumMember* members;
  // Taken with std::size from the array itself in AllEnums, so it follows when a member is added.
  // It is not the top code plus one: Function has 61 entries although its top code is 66.
  std::size_t count;
};

// Codes 0 to 2 without gaps, so members[v] is the entry for value v. The first name is listed as
// "glod", and a lookup by text has to use that spelling. The numbers do not line up with Currency,
// where 0 is Copper and 2 is Gold.
struct AccCostType {
  static constexpr int32_t glod = 0, item = 1, gem = 2;
  static constexpr EnumMember members[] = {{"glod", glod}, {"item", item}, {"gem", gem}};
};

// Counts from 1, so a zeroed field matches neither member and can be told apart from a real code.
// The entry for v sits at members[v - 1]: add_type is 2 and stands at index 1.
struct ActivityRankType {
  static constexpr int32_t cost_type = 1, add_type = 2;
  static constexpr EnumMember members[] = {{"cost_type", cost_type}, {"add_type", add_type}};
};

// None at 0 moves the rest up: Self is 2 and OtherSide 3 here, against 0 and 2 in AIFilterTarget.
// Convert between the two sets by name, because Self (2) copied across unchanged would read there
// as OtherSide.
struct AIActionTarget {
  static constexpr int32_t None = 0, Filter = 1, Self = 2, OtherSide = 3;
  static constexpr EnumMember members[] = {
      {"None", None}, {"Filter", Filter}, {"Self", Self}, {"OtherSide", OtherSide}};
};

// There is no neutral member: 0 is CastTrick, so a record whose action type was left at zero reads
// as a cast. Code that needs to express "no action" has to track that separately.
struct AIActionType {
  // Consecutive codes in declaration order. Appending a new action at 9 leaves the numbers already
  // carried by table files unchanged, while inserting one would give the later numbers a new
  // meaning.
  static constexpr int32_t CastTrick = 0, Summon = 1, RenewHp = 2, ResetProperty = 3, Flee = 4,
                           Die = 5, FinishBattle = 6, Talk = 7, Dialog = 8;
  // Laid out in rows of three for reading, but still in value order from left to right, so
  // members[5] is Die.
  static constexpr EnumMember members[] = {
      {"CastTrick", CastTrick},         {"Summon", Summon}, {"RenewHp", RenewHp},
      {"ResetProperty", ResetProperty}, {"Flee", Flee},     {"Die", Die},
      {"FinishBattle", FinishBattle},   {"Talk", Talk},     {"Dialog", Dialog}};
};

// Self is 0, so an unset filter means Self and not "nobody". OwnSide has no counterpart in
// AIActionTarget, and the None and Filter of that set have none here, so a conversion must handle
// names without a match.
struct AIFilterTarget {
  static constexpr int32_t Self = 0, OwnSide = 1, OtherSide = 2;
  static constexpr EnumMember members[] = {
      {"Self", Self}, {"OwnSide", OwnSide}, {"OtherSide", OtherSide}};
};

// The codes pair up by name: 0 and 1 belong to the round, 2 and 3 to the trick. RoundEnd (1) is
// smaller than TrickStart (2), so comparing with < does not tell which phase comes earlier in a
// round.
struct AIPhase {
  static constexpr int32_t RoundStart = 0, RoundEnd = 1, TrickStart = 2, AfterTricked = 3;
  static constexpr EnumMember members[] = {{"RoundStart", RoundStart},
                                           {"RoundEnd", RoundEnd},
                                           {"TrickStart", TrickStart},
                                           {"AfterTricked", AfterTricked}};
};

// The numbers rise in the order the names suggest, from NotBegin to Close. With NotBegin at 0, a
// zeroed record starts out as not begun.
struct AnswerState {
  static constexpr int32_t NotBegin = 0, Open = 1, Close = 2;
  static constexpr EnumMember members[] = {
      {"NotBegin", NotBegin}, {"Open", Open}, {"Close", Close}};
};

// No neutral value exists, so a zeroed field is P_ATK. Numbers other than 0 and 1 have no entry,
// so check the range before using a code from input as an index into members.
struct ATKType {
  static constexpr int32_t P_ATK = 0, M_ATK = 1;
  static constexpr EnumMember members[] = {{"P_ATK", P_ATK}, {"M_ATK", M_ATK}};
};

// Sixteen codes in blocks by name prefix: Major 0 to 2, Minor 3 to 8, Sole 9 to 14, and Other at
// 15. A prefix can be tested as a range, for example 9 <= v && v <= 14 for Sole. Inserting a code
// inside a block would shift the later ones and break such tests.
struct AudioType {
  // Suffixes keep no fixed distance between blocks. From Minor to Sole, Footstep moves by 8 (6 to
  // 14) but FX3D by 6 (7 to 13), so go from one block to the other by name and not by adding an
  // offset.
  static constexpr int32_t MajorDialog = 0, MajorTTS = 1, MajorUI = 2, MinorMusic = 3,
                           MinorAmbience = 4, MinorDialog = 5, MinorFootstep = 6, MinorFX3D = 7,
                           MinorFX2D = 8, SoleTTS = 9, SoleUI = 10, SoleCG = 11, SoleSkill = 12,
                           SoleFX3D = 13, SoleFootstep = 14, Other = 15;
  static constexpr EnumMember members[] = {{"MajorDialog", MajorDialog},
                                           {"MajorTTS", MajorTTS},
                                           {"MajorUI", MajorUI},
                                           {"MinorMusic", MinorMusic},
                                           {"MinorAmbience", MinorAmbience},
                                           {"MinorDialog", MinorDialog},
                                           {"MinorFootstep", MinorFootstep},
                                           {"MinorFX3D", MinorFX3D},
                                           {"MinorFX2D", MinorFX2D},
                                           {"SoleTTS", SoleTTS},
                                           {"SoleUI", SoleUI},
                                           {"SoleCG", SoleCG},
                                           {"SoleSkill", SoleSkill},
                                           {"SoleFX3D", SoleFX3D},
                                           {"SoleFootstep", SoleFootstep},
                                           {"Other", Other}};
};

// Normal is 0, so a battle record without a kind reads as Normal. Chapter is 1 here but 4 in
// MapType, so a kind cannot stand in for a map type.
struct BattleKind {
  static constexpr int32_t Normal = 0, Chapter = 1;
  static constexpr EnumMember members[] = {{"Normal", Normal}, {"Chapter", Chapter}};
};

// With the sides at 0 and 1, the code can index a two-element array and 1 - side gives the
// opposite side: 1 - White is 1, which is Black. Both uses need a code already known to be 0 or 1.
struct BattleSide {
  static constexpr int32_t White = 0, Black = 1;
  static constexpr EnumMember members[] = {{"White", White}, {"Black", Black}};
};

// Starts at 1 and leaves 0 free. Within 1 to 4 a win code is the matching battle code plus one, as
// in WeekBattle 3 and WeekWin 4; SeasonDuanwei (5) stands outside this pattern.
struct BloodyTaskType {
  static constexpr int32_t DayBattle = 1, DayWin = 2, WeekBattle = 3, WeekWin = 4,
                           SeasonDuanwei = 5;
  static constexpr EnumMember members[] = {{"DayBattle", DayBattle},
                                           {"DayWin", DayWin},
                                           {"WeekBattle", WeekBattle},
                                           {"WeekWin", WeekWin},
                                           {"SeasonDuanwei", SeasonDuanwei}};
};

// Codes run from 1 to 4, so the entry for v is members[v - 1], and an array indexed directly by
// the code needs five slots. 0 belongs to no category.
struct BookCategory {
  static constexpr int32_t Jing = 1, Shi = 2, Zi = 3, Ji = 4;
  static constexpr EnumMember members[] = {{"Jing", Jing}, {"Shi", Shi}, {"Zi", Zi}, {"Ji", Ji}};
};

// A zeroed state is not NoBuy; it matches no entry, because the set starts at 1. Code that treats
// a missing record as a book not bought has to supply NoBuy itself.
struct BookState {
  static constexpr int32_t NoBuy = 1, NoStudy = 2, IsStuding = 3;
  static constexpr EnumMember members[] = {
      {"NoBuy", NoBuy}, {"NoStudy", NoStudy}, {"IsStuding", IsStuding}};
};

// None is 13 and 0 is Head, so a zeroed part field points at Head. Clear a field with
// BuddyPartType::None, and do not test for a part with if (part).
struct BuddyPartType {
  // The sided limbs take 1 to 8, left odd and right even, and the unsided ones 14 to 17 in the
  // same order of Arm, Hand, Leg, Foot. In integer arithmetic 14 + (v - 1) / 2 therefore gives the
  // unsided code: RightHand (4) gives 14 + 1 = 15, Hand.
  static constexpr int32_t Head = 0, LeftArm = 1, RightArm = 2, LeftHand = 3, RightHand = 4,
                           LeftLeg = 5, RightLeg = 6, LeftFoot = 7, RightFoot = 8, Private = 9,
                           Chest = 10, Belly = 11, Back = 12, None = 13, Arm = 14, Hand = 15,
                           Leg = 16, Foot = 17;
  static constexpr EnumMember members[] = {{"Head", Head},
                                           {"LeftArm", LeftArm},
                                           {"RightArm", RightArm},
                                           {"LeftHand", LeftHand},
                                           {"RightHand", RightHand},
                                           {"LeftLeg", LeftLeg},
                                           {"RightLeg", RightLeg},
                                           {"LeftFoot", LeftFoot},
                                           {"RightFoot", RightFoot},
                                           {"Private", Private},
                                           {"Chest", Chest},
                                           {"Belly", Belly},
                                           {"Back", Back},
                                           {"None", None},
                                           {"Arm", Arm},
                                           {"Hand", Hand},
                                           {"Leg", Leg},
                                           {"Foot", Foot}};
};

// Declared from the highest code down, so a walk over members yields 5, 4, 3, 2, 1 and the entry
// for v is members[5 - v]. 0 is unused, so a zeroed quality matches no entry.
struct BuddyQuality {
  static constexpr int32_t jia = 5, yi = 4, bing = 3, ding = 2, wu = 1;
  static constexpr EnumMember members[] = {
      {"jia", jia}, {"yi", yi}, {"bing", bing}, {"ding", ding}, {"wu", wu}};
};

// NoChat takes 0, so a zeroed field means no channel. The channel names also occur in Function
// with other numbers: FriendChannel is 4 here and 32 there, TeamChannel 3 here and 37 there.
struct ChatType {
  static constexpr int32_t NoChat = 0, WorldRoom = 1, FactionRoom = 2, TeamChannel = 3,
                           FriendChannel = 4;
  static constexpr EnumMember members[] = {{"NoChat", NoChat},
                                           {"WorldRoom", WorldRoom},
                                           {"FactionRoom", FactionRoom},
                                           {"TeamChannel", TeamChannel},
                                           {"FriendChannel", FriendChannel}};
};

// Total is 0 and the parts follow from 1 to 11, so an array indexed by this code has twelve slots.
// A loop that adds up the parts should begin at 1; starting at 0 would count the Total slot as
// well.
struct CombatType {
  // Normal and Advanced variants are neighbours, so the Normal code plus a GemType or SkillType
  // value reaches the right one: NormalGem 4 plus GemType::Advanced 1 is 5, AdvancedGem.
  static constexpr int32_t Total = 0, Level = 1, Equip = 2, EquipUpgrade = 3, NormalGem = 4,
                           AdvancedGem = 5, NormalSkill = 6, AdvancedSkill = 7, FightBuddy = 8,
                           BuddyExercise = 9, Exercise = 10, KongfuSoul = 11;
  static constexpr EnumMember members[] = {{"Total", Total},
                                           {"Level", Level},
                                           {"Equip", Equip},
                                           {"EquipUpgrade", EquipUpgrade},
                                           {"NormalGem", NormalGem},
                                           {"AdvancedGem", AdvancedGem},
                                           {"NormalSkill", NormalSkill},
                                           {"AdvancedSkill", AdvancedSkill},
                                           {"FightBuddy", FightBuddy},
                                           {"BuddyExercise", BuddyExercise},
                                           {"Exercise", Exercise},
                                           {"KongfuSoul", KongfuSoul}};
};

// The three stems recur in Currency as Bully 5, Brotherhood 6 and Kind 7, in the same order.
// Adding 5 to a code here gives the Currency code, KindCourage 2 becoming Kind 7, as long as
// neither set is renumbered.
struct CourageType {
  static constexpr int32_t BullyCourage = 0, BrotherhoodCourage = 1, KindCourage = 2;
  static constexpr EnumMember members[] = {{"BullyCourage", BullyCourage},
                                           {"BrotherhoodCourage", BrotherhoodCourage},
                                           {"KindCourage", KindCourage}};
};

// Copper is 0, so an amount whose currency was left unset reads as Copper. Two other sets number
// some of these names differently, UpgradeCurrency and getCfgSpecialId, so a bare number says
// nothing until its set is known.
struct Currency {
  // diamond is written with a small letter in the constant and in the listed text, unlike its
  // neighbours, so a case-sensitive search for "Diamond" finds nothing.
  static constexpr int32_t Copper = 0, Silver = 1, Gold = 2, Glory = 3, diamond = 4, Bully = 5,
                           Brotherhood = 6, Kind = 7, DreamPoint = 8, DreamCoin = 9;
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

// 0 is no member: the empty choice is NULL_ at -1 and the others start at 1. A zeroed field is
// neither, and the test v > 0 separates Silver and Item from both.
struct Decompose {
  static constexpr int32_t NULL_ = -1, Silver = 1, Item = 2;
  // Indexes 1 and 2 happen to carry the values 1 and 2, but index 0 carries -1, so this list
  // cannot be indexed by value throughout.
  static constexpr EnumMember members[] = {{"NULL", NULL_}, {"Silver", Silver}, {"Item", Item}};
};

// First is 0, so the code is one less than the ordinal in the name: Third is 2. A display that
// counts from 1 has to add one.
struct DecoQuality {
  static constexpr int32_t First = 0, Second = 1, Third = 2;
  static constexpr EnumMember members[] = {{"First", First}, {"Second", Second}, {"Third", Third}};
};

// Ten codes from 0 without gaps. They are not ItemType codes although names overlap: Gem is 2 here
// and 1 there, Buddy is 3 here and 5 there. Choose the set by the field the number came from.
struct DropType {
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

// Null needs no trailing underscore, since macro names are case-sensitive and the C macro is in
// capitals. It takes 0 here, so a zeroed field carries no effect, whereas LivingType has its Null
// at 9 and ShopTypeCfg at -1.
struct EffectType {
  static constexpr int32_t Null = 0, Spring = 1, Scripture = 2, Skill = 3;
  static constexpr EnumMember members[] = {
      {"Null", Null}, {"Spring", Spring}, {"Scripture", Scripture}, {"Skill", Skill}};
};

// Codes 1 to 11, so the entry for v is members[v - 1] and a zeroed value can be recognised as
// unset.
struct Env {
  // login (1), mailCodeLogin (7) and accountLogin (8) are separate codes, so a rule meant for each
  // of them has to name all three. In the same way a test for order (5) does not cover
  // xsollaPayOrder (10).
  static constexpr int32_t login = 1, share = 2, shareCount = 3, accountId = 4, order = 5,
                           sendMailCode = 6, mailCodeLogin = 7, accountLogin = 8,
                           permitRebinding = 9, xsollaPayOrder = 10, permitXsollaPayOrder = 11;
  static constexpr EnumMember members[] = {{"login", login},
                                           {"share", share},
                                           {"shareCount", shareCount},
                                           {"accountId", accountId},
                                           {"order", order},
                                           {"sendMailCode", sendMailCode},
                                           {"mailCodeLogin", mailCodeLogin},
                                           {"accountLogin", accountLogin},
                                           {"permitRebinding", permitRebinding},
                                           {"xsollaPayOrder", xsollaPayOrder},
                                           {"permitXsollaPayOrder", permitXsollaPayOrder}};
};

// White is 0, so an unset colour reads as White and the set has no way to say that a colour is
// unknown. BattleSide also has White at 0, but its 1 is Black where this set has Blue.
struct EquipmentColor {
  static constexpr int32_t White = 0, Blue = 1, Purple = 2, Orange = 3, Golden = 4;
  static constexpr EnumMember members[] = {
      {"White", White}, {"Blue", Blue}, {"Purple", Purple}, {"Orange", Orange}, {"Golden", Golden}};
};

// None is 0 and twelve kinds follow. An array indexed by the type needs thirteen slots, and a loop
// over the real kinds runs from WuQi (1) to HuFu (12) inclusive.
struct EquipmentType {
  static constexpr int32_t None = 0, WuQi = 1, TouKui = 2, HuJia = 3, YaoDai = 4, Xie = 5,
                           HuWan = 6, XiangLian = 7, ErHuan = 8, ShouZhuo = 9, FaZan = 10,
                           JieZhi = 11, HuFu = 12;
  // Read the rows from left to right: the index equals the code, so members[10] is FaZan.
  static constexpr EnumMember members[] = {
      {"None", None},     {"WuQi", WuQi},         {"TouKui", TouKui}, {"HuJia", HuJia},
      {"YaoDai", YaoDai}, {"Xie", Xie},           {"HuWan", HuWan},   {"XiangLian", XiangLian},
      {"ErHuan", ErHuan}, {"ShouZhuo", ShouZhuo}, {"FaZan", FaZan},   {"JieZhi", JieZhi},
      {"HuFu", HuFu}};
};

// The names climb from Hardly (0) to Definitely (4), so codes can be compared and a larger one
// words a better chance. The limits between the steps are not part of this set. A step added in
// the middle would shift the ones above it.
struct EquipmentUpgradeProbDesc {
  static constexpr int32_t Hardly = 0, NeedLuck = 1, Maybe = 2, MoreLikely = 3, Definitely = 4;
  static constexpr EnumMember members[] = {{"Hardly", Hardly},
                                           {"NeedLuck", NeedLuck},
                                           {"Maybe", Maybe},
                                           {"MoreLikely", MoreLikely},
                                           {"Definitely", Definitely}};
};

// An unset type reads as TemporaryBuff, the code 0. The constant and the listed text share the
// spelling "Destoryy", and a lookup by name must match it letter for letter.
struct ExchangeType {
  static constexpr int32_t TemporaryBuff = 0, ForeverBuff = 1, Maintain = 2, Destoryy = 3,
                           Challenge = 4;
  static constexpr EnumMember members[] = {{"TemporaryBuff", TemporaryBuff},
                                           {"ForeverBuff", ForeverBuff},
                                           {"Maintain", Maintain},
                                           {"Destoryy", Destoryy},
                                           {"Challenge", Challenge}};
};

// A code from here passed where a LevelMode is expected would still be valid there, but 0 would
// read as Leader and 1 as Average.
struct ExpFunc {
  static constexpr int32_t Max = 0, Min = 1;
  static constexpr EnumMember members[] = {{"Max", Max}, {"Min", Min}};
};

// Starts at 1, so 0 marks no level. A lookup for "jia", as KongfuSoulQualityCfg and BuddyQuality
// write it, fails here because this set lists "Jia".
struct FactionFightLevel {
  static constexpr int32_t Jia = 1, Yi = 2;
  static constexpr EnumMember members[] = {{"Jia", Jia}, {"Yi", Yi}};
};

// The code is the number in the name, so there are gaps: 5 to 7 and 9 to 15 are no members. Up to
// Rank4 the value is the index plus one; after that it jumps, members[4] being Rank8 with 8.
// Search for a code here, do not index by it.
struct FactionFightRank {
  static constexpr int32_t Rank1 = 1, Rank2 = 2, Rank3 = 3, Rank4 = 4, Rank8 = 8, Rank16 = 16;
  static constexpr EnumMember members[] = {{"Rank1", Rank1}, {"Rank2", Rank2}, {"Rank3", Rank3},
                                           {"Rank4", Rank4}, {"Rank8", Rank8}, {"Rank16", Rank16}};
};

// After NoOpen (0) come four groups of three, for 16, 8, 4 and 1 in turn, each in the order Bet,
// Prepare, Batttle. For v >= 1, (v - 1) / 3 picks the group and (v - 1) % 3 the step: Prepare4 is
// 8, so 7 / 3 = 2 is the third group and 7 % 3 = 1 the second step.
struct FactionFightStage {
  // The grouping by three holds only while no stage is inserted between two others. The numbers in
  // the names go from 4 straight to 1, so a loop that halves 16, 8, 4 must not expect a group for
  // 2.
  static constexpr int32_t NoOpen = 0, Bet16 = 1, Prepare16 = 2, Batttle16 = 3, Bet8 = 4,
                           Prepare8 = 5, Batttle8 = 6, Bet4 = 7, Prepare4 = 8, Batttle4 = 9,
                           Bet1 = 10, Prepare1 = 11, Batttle1 = 12;
  // The three letters t in Batttle are part of the listed text, so a name put together from
  // "Battle" and "16" is not found.
  static constexpr EnumMember members[] = {
      {"NoOpen", NoOpen},       {"Bet16", Bet16}, {"Prepare16", Prepare16},
      {"Batttle16", Batttle16}, {"Bet8", Bet8},   {"Prepare8", Prepare8},
      {"Batttle8", Batttle8},   {"Bet4", Bet4},   {"Prepare4", Prepare4},
      {"Batttle4", Batttle4},   {"Bet1", Bet1},   {"Prepare1", Prepare1},
      {"Batttle1", Batttle1}};
};

// BangZhu is 0, so a zeroed job reads as BangZhu and not as the last entry, BangZhong (4). Set the
// field explicitly for a new record, since there is no neutral code to fall back on.
struct FactionJob {
  static constexpr int32_t BangZhu = 0, FuBangZhu = 1, ZhangLao = 2, Tangzhu = 3, BangZhong = 4;
  static constexpr EnumMember members[] = {{"BangZhu", BangZhu},
                                           {"FuBangZhu", FuBangZhu},
                                           {"ZhangLao", ZhangLao},
                                           {"Tangzhu", Tangzhu},
                                           {"BangZhong", BangZhong}};
};

// Has the names of FactionFightRank but packs them into 1 to 6, so Rank8 is 5 and Rank16 is 6. The
// first four codes agree in both sets, which can hide a mix-up until a Rank8 appears: 8 has no
// entry here and 5 has none there.
struct FactionPKRank {
  static constexpr int32_t Rank1 = 1, Rank2 = 2, Rank3 = 3, Rank4 = 4, Rank8 = 5, Rank16 = 6;
  static constexpr EnumMember members[] = {{"Rank1", Rank1}, {"Rank2", Rank2}, {"Rank3", Rank3},
                                           {"Rank4", Rank4}, {"Rank8", Rank8}, {"Rank16", Rank16}};
};

// For the first four, code k is the step from 2^k to 2^(k-1), so 3 is Stage8To4. Read from sixteen
// down to one, the numbers fall 4, 3, 2, 1, yet StagePre16 is 5 and StageEnd is 6, so neither ++
// nor < follows the order the names suggest.
struct FactionPKStage {
  static constexpr int32_t Stage2To1 = 1, Stage4To2 = 2, Stage8To4 = 3, Stage16To8 = 4,
                           StagePre16 = 5, StageEnd = 6;
  static constexpr EnumMember members[] = {{"Stage2To1", Stage2To1},   {"Stage4To2", Stage4To2},
                                           {"Stage8To4", Stage8To4},   {"Stage16To8", Stage16To8},
                                           {"StagePre16", StagePre16}, {"StageEnd", StageEnd}};
};

// Player (0) and PlayerBot (4) are separate codes, so comparing with Player alone leaves bots out.
// Buddy is 2 and Npc 3 here, the reverse of LogicTreeSpeakerType.
struct FighterType {
  static constexpr int32_t Player = 0, Monster = 1, Buddy = 2, Npc = 3, PlayerBot = 4;
  static constexpr EnumMember members[] = {{"Player", Player},
                                           {"Monster", Monster},
                                           {"Buddy", Buddy},
                                           {"Npc", Npc},
                                           {"PlayerBot", PlayerBot}};
};

// Bag is 0 and so the reading of an unset location. BuddyTower is 5 here, 27 in ActivityType, 42
// in FunctionExplainType and 55 in Function; the shared name carries no shared number.
struct FormulaAppearLocation {
  static constexpr int32_t Bag = 0, RunActivity = 1, Cannibal = 2, HomeCecycle = 3,
                           HomeConversion = 4, BuddyTower = 5;
  static constexpr EnumMember members[] = {{"Bag", Bag},
                                           {"RunActivity", RunActivity},
                                           {"Cannibal", Cannibal},
                                           {"HomeCecycle", HomeCecycle},
                                           {"HomeConversion", HomeConversion},
                                           {"BuddyTower", BuddyTower}};
};

// Has the same two names and numbers as SkillType, and both are plain int32 constants, so a mix-up
// compiles and even works. It would show only once one of the two sets is changed.
struct GemType {
  static constexpr int32_t Normal = 0, Advanced = 1;
  static constexpr EnumMember members[] = {{"Normal", Normal}, {"Advanced", Advanced}};
};

// None (0) and Whichever (3) are different codes: by name, one says no gender and the other
// accepts either. An equality test against Male or Female matches neither, so a caller that wants
// Whichever to accept both has to test for 3 first.
struct Gender {
  static constexpr int32_t None = 0, Male = 1, Female = 2, Whichever = 3;
  static constexpr EnumMember members[] = {
      {"None", None}, {"Male", Male}, {"Female", Female}, {"Whichever", Whichever}};
};

// The empty choice is -1 and the others begin at 0, so test with v >= 0 and not with if (v), which
// would take Recharge (0) for missing. GloryShop is 5 here and in ShopTypeCfg, but that is no rule
// for the other codes.
struct GetCfgFixed {
  static constexpr int32_t NULL_ = -1, Recharge = 0, Shop = 1, Market = 2, LivingSkill = 3,
                           Tavern = 4, GloryShop = 5;
  // NULL_ at the front pushes the others one place on: the entry for v is members[v + 1], so
  // Tavern (4) stands at index 5.
  static constexpr EnumMember members[] = {
      {"NULL", NULL_},         {"Recharge", Recharge},       {"Shop", Shop},
      {"Market", Market},      {"LivingSkill", LivingSkill}, {"Tavern", Tavern},
      {"GloryShop", GloryShop}};
};

// The codes are negative, -1 to -9, so in a field that also holds non-negative ids the sign tells
// them apart. -1 means Gold here but the empty choice in GetCfgFixed, so settle which set applies
// before testing for -1.
struct getCfgSpecialId {
  // For the three coin names, v + 3 gives the Currency code: Gold -1 becomes 2, Silver -2 becomes
  // 1, Copper -3 becomes 0. A further special id would continue downward at -10.
  static constexpr int32_t Gold = -1, Silver = -2, Copper = -3, Vigour = -4, Merit = -5, Honor = -6,
                           Exp = -7, BuddyExp = -8, Buddy = -9;
  // Values fall along the list, so the entry for v is members[-v - 1]: Vigour is -4 and stands at
  // index 3.
  static constexpr EnumMember members[] = {
      {"Gold", Gold},     {"Silver", Silver},     {"Copper", Copper},
      {"Vigour", Vigour}, {"Merit", Merit},       {"Honor", Honor},
      {"Exp", Exp},       {"BuddyExp", BuddyExp}, {"Buddy", Buddy}};
};

// Succeed is 0, so if (result) is true for the other outcomes and false for success, the reverse
// of a bool. A result left at zero reads as success, so set it on each early return.
struct GiftResult {
  // AlreadyUsed (5) and BatchUsed (6) are distinct outcomes, and so are OutTime (1) and NoTimes
  // (3). A message chosen by code needs a case for each.
  static constexpr int32_t Succeed = 0, OutTime = 1, NotServer = 2, NoTimes = 3, NotExist = 4,
                           AlreadyUsed = 5, BatchUsed = 6;
  static constexpr EnumMember members[] = {{"Succeed", Succeed},     {"OutTime", OutTime},
                                           {"NotServer", NotServer}, {"NoTimes", NoTimes},
                                           {"NotExist", NotExist},   {"AlreadyUsed", AlreadyUsed},
                                           {"BatchUsed", BatchUsed}};
};

// Codes 0 to 5 with the three ji names first and the three xiong names from 3 on, so v >= 3
// selects xiaoxiong, xiong and daxiong. An unset value reads as daji.
struct Guaxiang {
  static constexpr int32_t daji = 0, ji = 1, xiaoji = 2, xiaoxiong = 3, xiong = 4, daxiong = 5;
  static constexpr EnumMember members[] = {{"daji", daji},     {"ji", ji},
                                           {"xiaoji", xiaoji}, {"xiaoxiong", xiaoxiong},
                                           {"xiong", xiong},   {"daxiong", daxiong}};
};

// Client is 0, so a guide with this field left blank reads as Client; Server has to be written out
// as 1.
struct GuideEndType {
  static constexpr int32_t Client = 0, Server = 1;
  static constexpr EnumMember members[] = {{"Client", Client}, {"Server", Server}};
};

// None is 0. The Swipe codes (2 to 5) and the Move codes (8 to 11) both go Left, Right, Up, Down,
// so adding 6 turns a swipe into the move of the same direction: SwipeUp 4 gives MoveUp 10.
struct GuidePhaseType {
  // The three Select names are neighbours at 12 to 14 and can be tested as a range. The Tap names
  // cannot: LongTap is 1, Tap 6, DoubleTap 7 and DoubleTap2Fingers 17.
  static constexpr int32_t None = 0, LongTap = 1, SwipeLeft = 2, SwipeRight = 3, SwipeUp = 4,
                           SwipeDown = 5, Tap = 6, DoubleTap = 7, MoveLeft = 8, MoveRight = 9,
                           MoveUp = 10, MoveDown = 11, Select = 12, VagueSelect = 13,
                           OnlySelect = 14, Shake = 15, Speak = 16, DoubleTap2Fingers = 17;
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

// The range overlaps that of HomeResType, and Wood is in both sets, at 2 here and 0 there. A
// defence code read as a resource gives a valid but wrong entry: Fire (0) would read as Wood.
struct HomeDefendType {
  static constexpr int32_t Fire = 0, Ice = 1, Wood = 2;
  static constexpr EnumMember members[] = {{"Fire", Fire}, {"Ice", Ice}, {"Wood", Wood}};
};

// Without a neutral code, a cost whose resource was left unset reads as Wood. An array of amounts
// indexed by this code has four slots.
struct HomeResType {
  static constexpr int32_t Wood = 0, Valuables = 1, Food = 2, Air = 3;
  static constexpr EnumMember members[] = {
      {"Wood", Wood}, {"Valuables", Valuables}, {"Food", Food}, {"Air", Air}};
};

// SendFlowers is 0 and no code means "none", so this number cannot say that nothing happened. That
// needs a separate flag, or a number outside 0 to 2 that is checked before members is indexed.
struct InteractionType {
  static constexpr int32_t SendFlowers = 0, Hug = 1, Kiss = 2;
  static constexpr EnumMember members[] = {
      {"SendFlowers", SendFlowers}, {"Hug", Hug}, {"Kiss", Kiss}};
};

// Several names recur elsewhere with other numbers: Gem is 1 here and 2 in MarketType and
// DropType, Skill is 4 here and 3 in MarketType. Buddy is 5 both here and in MarketType, so one
// matching pair proves nothing about the rest.
struct ItemType {
  // EquipUpgrade (2) is a type of its own and not a flag on Equip (0), so a test for Equip leaves
  // it out. HomeDeco and HomeItem, 11 and 12, are likewise two codes.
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

// zero takes 0 and jia to mu follow as 1 to 5. BuddyQuality counts the other way, so for the four
// names in both sets the codes add up to 6: yi is 2 here and 4 there. Of these only bing has the
// same number, 3, in both.
struct KongfuSoulQualityCfg {
  static constexpr int32_t zero = 0, jia = 1, yi = 2, bing = 3, ding = 4, mu = 5;
  static constexpr EnumMember members[] = {{"zero", zero}, {"jia", jia},   {"yi", yi},
                                           {"bing", bing}, {"ding", ding}, {"mu", mu}};
};

// Leader is 0 and so the mode of an unset field. Max and Min keep the order they have in ExpFunc
// but sit two higher, at 2 and 3.
struct LevelMode {
  static constexpr int32_t Leader = 0, Average = 1, Max = 2, Min = 3, Fixed = 4;
  static constexpr EnumMember members[] = {
      {"Leader", Leader}, {"Average", Average}, {"Max", Max}, {"Min", Min}, {"Fixed", Fixed}};
};

// Null is the last code, 9, and 0 is Smith, so a zeroed field reads as Smith. Test for absence
// with v == Null and not with !v.
struct LivingType {
  // The first five codes match a run in PropType: Smith to Rob are 0 to 4 here and 91 to 95 there,
  // so 91 + v gives the property, Trade 3 becoming 94. The rule ends at Rob: Hp is 5, while 96 in
  // PropType is DaoHarm.
  static constexpr int32_t Smith = 0, Leather = 1, Cloth = 2, Trade = 3, Rob = 4, Hp = 5, Atk = 6,
                           PhysicalDef = 7, MagicDef = 8, Null = 9;
  static constexpr EnumMember members[] = {
      {"Smith", Smith},       {"Leather", Leather}, {"Cloth", Cloth}, {"Trade", Trade},
      {"Rob", Rob},           {"Hp", Hp},           {"Atk", Atk},     {"PhysicalDef", PhysicalDef},
      {"MagicDef", MagicDef}, {"Null", Null}};
};

// Self (1) and SelfSide (5) are separate codes, so a test for one misses the other. Spot is 4
// here, but 2 in TaskNavType and 3 in TaskTriggerType.
struct LogicTreeSpeakerType {
  static constexpr int32_t None = 0, Self = 1, Npc = 2, Buddy = 3, Spot = 4, SelfSide = 5,
                           OtherSide = 6;
  static constexpr EnumMember members[] = {
      {"None", None},          {"Self", Self}, {"Npc", Npc},
      {"Buddy", Buddy},        {"Spot", Spot}, {"SelfSide", SelfSide},
      {"OtherSide", OtherSide}};
};

// Forge is 0, the value of an unset field. The same name is 3 in ItemType, 6 in Function and 12 in
// MapType, so a code from here has to be mapped before it is used with one of those.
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

// Starts at 1, which leaves 0 to show that no effect is set. Prop is 1 here and 0 in MountType,
// whose 1 is Exp, so the two sets clash exactly where their ranges overlap.
struct MaskEffectType {
  static constexpr int32_t Prop = 1, Drop = 2;
  static constexpr EnumMember members[] = {{"Prop", Prop}, {"Drop", Drop}};
};

// NULL_ is 0 here, while the other three sets with this member, Decompose, GetCfgFixed and
// ActivityType, put it at -1. A zeroed condition is therefore the empty one, and a test for -1
// carried over from those sets would miss it.
struct MedalConditionType {
  static constexpr int32_t NULL_ = 0, GrabMiZhao = 1, DrinkAnswer = 2, SpringTInter = 3,
                           CannibalCabbage = 4, JiJiuChenXiangCost = 5, ScriptureWuDu = 6,
                           ScriptureJiuYin = 7;
  static constexpr EnumMember members[] = {{"NULL", NULL_},
                                           {"GrabMiZhao", GrabMiZhao},
                                           {"DrinkAnswer", DrinkAnswer},
                                           {"SpringTInter", SpringTInter},
                                           {"CannibalCabbage", CannibalCabbage},
                                           {"JiJiuChenXiangCost", JiJiuChenXiangCost},
                                           {"ScriptureWuDu", ScriptureWuDu},
                                           {"ScriptureJiuYin", ScriptureJiuYin}};
};

// For Left and Right, 1 - v swaps the two. Reserve (2) would give -1, which is no member, so rule
// it out first.
struct MelodyAction {
  static constexpr int32_t Left = 0, Right = 1, Reserve = 2;
  static constexpr EnumMember members[] = {{"Left", Left}, {"Right", Right}, {"Reserve", Reserve}};
};

// None is 0 and four named codes fill 1 to 4. HaveMenPai (5) and Whichever (6) read by their names
// as conditions on that choice, so comparing a code of 1 to 4 with them for equality does not
// answer whether the condition holds.
struct MenPai {
  // The order DaoKe, JianXia, SheShou, GeDouJia recurs elsewhere. SwornEffectType uses the same 1
  // to 4, RankType has the matching ranks at v + 19 and NpcServiceType the matching Loop codes at
  // v + 20: SheShou 3 gives 22 and 23. A change of order here would break such sums.
  static constexpr int32_t None = 0, DaoKe = 1, JianXia = 2, SheShou = 3, GeDouJia = 4,
                           HaveMenPai = 5, Whichever = 6;
  static constexpr EnumMember members[] = {{"None", None},          {"DaoKe", DaoKe},
                                           {"JianXia", JianXia},    {"SheShou", SheShou},
                                           {"GeDouJia", GeDouJia},  {"HaveMenPai", HaveMenPai},
                                           {"Whichever", Whichever}};
};

// Both codes are real kinds, so an unset field reads as Prop and nothing in the set can mark a
// missing type.
struct MountType {
  static constexpr int32_t Prop = 0, Exp = 1;
  static constexpr EnumMember members[] = {{"Prop", Prop}, {"Exp", Exp}};
};

// These are labels and not lengths: Day is 0, so multiplying the code into a duration would give
// nothing for it. Map each code to its own span; a month has no fixed length anyway.
struct NotificationIntervalType {
  static constexpr int32_t Day = 0, Week = 1, Month = 2;
  static constexpr EnumMember members[] = {{"Day", Day}, {"Week", Week}, {"Month", Month}};
};

// The listed names are in capitals, and a lookup by text must use them that way: "OTHER" is found,
// while "Other", the form AudioType uses, is not. An unset type reads as JUNLIANG and not as
// OTHER, which is 5.
struct NotificationType {
  static constexpr int32_t JUNLIANG = 0, JUNTUANZHAN = 1, KUANGCANG = 2, SHIJI = 3, TANSUI = 4,
                           OTHER = 5;
  static constexpr EnumMember members[] = {{"JUNLIANG", JUNLIANG},   {"JUNTUANZHAN", JUNTUANZHAN},
                                           {"KUANGCANG", KUANGCANG}, {"SHIJI", SHIJI},
                                           {"TANSUI", TANSUI},       {"OTHER", OTHER}};
};

// None is 0, so a zeroed platform can be recognised as unset. Phone (2) and IOS (4) are separate
// codes and not nested, so a test for one does not include the other.
struct Platform {
  static constexpr int32_t None = 0, WeiXin = 1, Phone = 2, Permit = 3, IOS = 4, Google = 5,
                           Mail = 6;
  static constexpr EnumMember members[] = {
      {"None", None}, {"WeiXin", WeiXin}, {"Phone", Phone}, {"Permit", Permit},
      {"IOS", IOS},   {"Google", Google}, {"Mail", Mail}};
};

// Order and Shuffle come in two forms each, OrderReset 1 and OrderUnReset 2, ShuffleCanRepeat 3
// and ShuffleCannotRepeat 4. The test v >= 3 covers both shuffles. An unset field reads as
// OneShot.
struct PlayType {
  static constexpr int32_t OneShot = 0, OrderReset = 1, OrderUnReset = 2, ShuffleCanRepeat = 3,
                           ShuffleCannotRepeat = 4;
  static constexpr EnumMember members[] = {{"OneShot", OneShot},
                                           {"OrderReset", OrderReset},
                                           {"OrderUnReset", OrderUnReset},
                                           {"ShuffleCanRepeat", ShuffleCanRepeat},
                                           {"ShuffleCannotRepeat", ShuffleCannotRepeat}};
};

// Codes 0 to 3 in declaration order, so members[v] is valid for 0 <= v <= 3. 0 is a real member,
// which leaves no code for a quality that was not set.
struct Quality {
  static constexpr int32_t A = 0, B = 1, C = 2, D = 3;
  static constexpr EnumMember members[] = {{"A", A}, {"B", B}, {"C", C}, {"D", D}};
};

// The codes come in two runs, 0 to 8 and 20 to 26, and 9 to 19 are unassigned. An array indexed by
// code would need 27 slots for 16 members, so walk members when each ranking has to be visited.
struct RankType {
  // The upper run holds two blocks, daokeRank to gedoujiaRank at 20 to 23 and the three keju ranks
  // at 24 to 26. LadderRank is the one name with a capital first letter, which matters for a
  // lookup by text.
  static constexpr int32_t combatRank = 0, levelRank = 1, goldRank = 2, silverRank = 3,
                           LadderRank = 4, factionRank = 5, contestRank = 6, xuezhanRank = 7,
                           homeRank = 8, daokeRank = 20, jianxiaRank = 21, sheshouRank = 22,
                           gedoujiaRank = 23, kejuXiangRank = 24, kejuHuiRank = 25,
                           kejuDianRank = 26;
  // From index 9 on the value is 11 ahead of the index: members[9] is daokeRank with 20, and the
  // last, members[15], is kejuDianRank with 26.
  static constexpr EnumMember members[] = {
      {"combatRank", combatRank},     {"levelRank", levelRank},
      {"goldRank", goldRank},         {"silverRank", silverRank},
      {"LadderRank", LadderRank},     {"factionRank", factionRank},
      {"contestRank", contestRank},   {"xuezhanRank", xuezhanRank},
      {"homeRank", homeRank},         {"daokeRank", daokeRank},
      {"jianxiaRank", jianxiaRank},   {"sheshouRank", sheshouRank},
      {"gedoujiaRank", gedoujiaRank}, {"kejuXiangRank", kejuXiangRank},
      {"kejuHuiRank", kejuHuiRank},   {"kejuDianRank", kejuDianRank}};
};

// Recharge (0) and RechargeDiamond (5) lie at the two ends, so a range test over both would also
// take in the four codes between them. Obsolete has to keep its 4, because closing the gap would
// renumber RechargeDiamond.
struct RechargeType {
  static constexpr int32_t Recharge = 0, MonthCard = 1, Privilege = 2, OneRMB = 3, Obsolete = 4,
                           RechargeDiamond = 5;
  static constexpr EnumMember members[] = {
      {"Recharge", Recharge}, {"MonthCard", MonthCard}, {"Privilege", Privilege},
      {"OneRMB", OneRMB},     {"Obsolete", Obsolete},   {"RechargeDiamond", RechargeDiamond}};
};

// All is 0, so a mail whose send type was left unset reads as addressed to all. Assign (2) and
// Exclude (3) are opposites by name, so a mix-up of the two would turn a list of recipients
// around.
struct RewardMailSendType {
  static constexpr int32_t All = 0, Online = 1, Assign = 2, Exclude = 3;
  static constexpr EnumMember members[] = {
      {"All", All}, {"Online", Online}, {"Assign", Assign}, {"Exclude", Exclude}};
};

// An unset role type reads as Awakening. Code that needs to notice a missing value must do so
// before the number is stored, since neither code means "unknown".
struct RoleType {
  static constexpr int32_t Awakening = 0, Discerning = 1;
  static constexpr EnumMember members[] = {{"Awakening", Awakening}, {"Discerning", Discerning}};
};

// Gives First, Second and Third the numbers they have in DecoQuality and adds Forth at 3. That
// last code finds no entry there, so check the range before indexing DecoQuality::members with a
// room's quality.
struct RoomQuality {
  static constexpr int32_t First = 0, Second = 1, Third = 2, Forth = 3;
  static constexpr EnumMember members[] = {
      {"First", First}, {"Second", Second}, {"Third", Third}, {"Forth", Forth}};
};

// Fifteen codes without gaps. Names that look related are not at a fixed distance: DongXiangFang
// is 7 and XiXiangFang 9, but DongErFang is 11 and XiErFang 14, so pair them by name.
struct RoomType {
  static constexpr int32_t ZhengTang = 0, TingYuan = 1, ZhengFang = 2, KuaYuan = 3, PianFang = 4,
                           BieYuan = 5, HuaTing = 6, DongXiangFang = 7, ChaoShouYouLang = 8,
                           XiXiangFang = 9, PianYuan = 10, DongErFang = 11, ShuTang = 12,
                           MaJiu = 13, XiErFang = 14;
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

// Null is -1, so an unset field has to be written as -1 explicitly; zeroing it yields HotShop.
// NpcShop is 4 here and 25 in NpcServiceType.
struct ShopTypeCfg {
  // HotShop, GoodShop and BetterShop have Diamond counterparts but no common offset: 0 goes with
  // 7, 3 with 8, and 6 with 9. Pair them in a switch or a table.
  static constexpr int32_t Null = -1, HotShop = 0, ActivityShop = 1, OnceShop = 2, GoodShop = 3,
                           NpcShop = 4, GloryShop = 5, BetterShop = 6, HotDiamondShop = 7,
                           GoodDiamondShop = 8, BetterDiamondShop = 9, WeeklyShop = 10;
  // Null in front moves the shops on by one, so the entry for v is members[v + 1]; WeeklyShop, 10,
  // is members[11].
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

// RankType has similar names with other numbers: Level is 0 and Combat 6 here, while levelRank is
// 1 and combatRank 0 there. Codes 0 to 6 are valid in both sets, so a mix-up gives a wrong ranking
// and not a missing one.
struct SingleRankType {
  static constexpr int32_t Level = 0, BuddyCombat = 1, UpgradeLevel = 2, RechargeRMB = 3,
                           SkillCombat = 4, GemCombat = 5, Combat = 6;
  static constexpr EnumMember members[] = {{"Level", Level},
                                           {"BuddyCombat", BuddyCombat},
                                           {"UpgradeLevel", UpgradeLevel},
                                           {"RechargeRMB", RechargeRMB},
                                           {"SkillCombat", SkillCombat},
                                           {"GemCombat", GemCombat},
                                           {"Combat", Combat}};
};

// The code can serve as an offset where a Normal constant is directly followed by its Advanced
// one. In PropType, SkillLvNormal1 is 26, and 26 + Advanced is 27, SkillLvAdvanced1.
struct SkillType {
  static constexpr int32_t Normal = 0, Advanced = 1;
  static constexpr EnumMember members[] = {{"Normal", Normal}, {"Advanced", Advanced}};
};

// Circle is 0, so a spot without a shape reads as a circle; Rect has to be set explicitly.
struct SpotShape {
  static constexpr int32_t Circle = 0, Rect = 1;
  static constexpr EnumMember members[] = {{"Circle", Circle}, {"Rect", Rect}};
};

// For 1 to 4 the code equals the MenPai code of the same name and can be compared with it
// directly. Check that range first: All is 0, the number of MenPai's None, and MaxCombat is 5, the
// number of its HaveMenPai.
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

// None is 0 and so the reading of an unset field. CommonVein (4) and SpecialVein (5) are two
// codes, so a rule for veins needs both. Gem is 3 here but 2 in DropType.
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

// Item is 0 in DropType too, but Gem is 1 here and 2 there. The agreement at 0 can hide the use of
// the wrong set until a task asks for a gem.
struct TaskCollectThingType {
  static constexpr int32_t Item = 0, Gem = 1;
  static constexpr EnumMember members[] = {{"Item", Item}, {"Gem", Gem}};
};

// A zeroed field means no navigation. TeleporterType has the same shape, with None at 0 and Spot
// at 2, but its 1 is Map where this set has Npc.
struct TaskNavType {
  static constexpr int32_t None = 0, Npc = 1, Spot = 2;
  static constexpr EnumMember members[] = {{"None", None}, {"Npc", Npc}, {"Spot", Spot}};
};

// 0 means none here and All is the top code, the opposite of RewardMailSendType, where All is 0.
// Compare with the constant, so that 0 is not read as "all" by habit.
struct TaskRecycleType {
  static constexpr int32_t None = 0, Fixed = 1, All = 2;
  static constexpr EnumMember members[] = {{"None", None}, {"Fixed", Fixed}, {"All", All}};
};

// None takes 0, so Daily and Weekly are one above the Day and Week of NotificationIntervalType.
// TimeOut (3) is no calendar period by its name, so code that turns the type into a period needs a
// separate branch for it.
struct TaskResetType {
  static constexpr int32_t None = 0, Daily = 1, Weekly = 2, TimeOut = 3;
  static constexpr EnumMember members[] = {
      {"None", None}, {"Daily", Daily}, {"Weekly", Weekly}, {"TimeOut", TimeOut}};
};

// Item is 0 and there is no None, so a task whose trigger was left unset reads as triggered by an
// item. Npc is 1 as in TaskNavType, but Spot is 3 here and 2 there.
struct TaskTriggerType {
  static constexpr int32_t Item = 0, Npc = 1, Auto = 2, Spot = 3;
  static constexpr EnumMember members[] = {
      {"Item", Item}, {"Npc", Npc}, {"Auto", Auto}, {"Spot", Spot}};
};

// An unset type reads as Main, so a task with a missing type passes for a main one. The codes run
// to Ins at 6, and an array indexed by type has seven slots.
struct TaskType {
  static constexpr int32_t Main = 0, Branch = 1, Holiday = 2, Hidden = 3, Everyday = 4, Loop = 5,
                           Ins = 6;
  static constexpr EnumMember members[] = {
      {"Main", Main},         {"Branch", Branch}, {"Holiday", Holiday}, {"Hidden", Hidden},
      {"Everyday", Everyday}, {"Loop", Loop},     {"Ins", Ins}};
};

// By its name Whatever (2) accepts both other modes, so a check takes two comparisons: required ==
// Whatever || required == actual. Equality alone would turn away both.
struct TeamMode {
  static constexpr int32_t Single = 0, Team = 1, Whatever = 2;
  static constexpr EnumMember members[] = {
      {"Single", Single}, {"Team", Team}, {"Whatever", Whatever}};
};

// A zeroed record has the kind None. Spot here is 2, and so is SpotType::Teleport; the first names
// a kind of teleporter and the second a kind of spot, so equal numbers do not mean the same thing.
struct TeleporterType {
  static constexpr int32_t None = 0, Map = 1, Spot = 2;
  static constexpr EnumMember members[] = {{"None", None}, {"Map", Map}, {"Spot", Spot}};
};

// Line is 0, so a trail without a mode reads as a straight line and a curve has to ask for Bezier.
// The mode is independent of TrailType, which makes four combinations.
struct TrailMode {
  static constexpr int32_t Line = 0, Bezier = 1;
  static constexpr EnumMember members[] = {{"Line", Line}, {"Bezier", Bezier}};
};

// Both numbers are valid TrailMode codes too, so two swapped arguments compile. Bezier with
// Monotonic is the pair 1, 0; read the other way round it becomes PingPong with Line.
struct TrailType {
  static constexpr int32_t Monotonic = 0, PingPong = 1;
  static constexpr EnumMember members[] = {{"Monotonic", Monotonic}, {"PingPong", PingPong}};
};

// 3 is unassigned. Up to Equip (2) the index equals the value, and from Trick on the value is one
// ahead: members[3] is Trick with 4. An array indexed by code needs seven slots for six members.
struct TranType {
  // Closing the gap at 3 would renumber Trick, Spot and Achieve and change what table files with 4
  // to 6 mean. A new kind can go at 7.
  static constexpr int32_t Skill = 0, Task = 1, Equip = 2, Trick = 4, Spot = 5, Achieve = 6;
  static constexpr EnumMember members[] = {{"Skill", Skill}, {"Task", Task}, {"Equip", Equip},
                                           {"Trick", Trick}, {"Spot", Spot}, {"Achieve", Achieve}};
};

// OwnSide (3) and OtherSide (4) are two above their codes in AIFilterTarget, but Self is 0 in both
// sets, so adding 2 is right for the sides and wrong for Self.
struct TrickAudioPos {
  static constexpr int32_t Self = 0, Trail = 1, Target = 2, OwnSide = 3, OtherSide = 4, Center = 5;
  static constexpr EnumMember members[] = {{"Self", Self},           {"Trail", Trail},
                                           {"Target", Target},       {"OwnSide", OwnSide},
                                           {"OtherSide", OtherSide}, {"Center", Center}};
};

// Five names contain Self, at 0, 1, 5, 6 and 7, and each is a target rule of its own. A comparison
// with Self (0) covers just the first of them.
struct TrickEffectTarget {
  // Related names are not adjacent: the All codes are 4, 5 and 8, and the Anyone codes 6, 9 and
  // 10. Use a switch over the constants, as a range such as 4 to 8 would take in SelfAnyone and
  // SelfAnytwo.
  static constexpr int32_t Self = 0, TargetSelf = 1, TargetOutOne = 2, TargetOutTwo = 3,
                           AllEnemy = 4, AllSelf = 5, SelfAnyone = 6, SelfAnytwo = 7, AllFriend = 8,
                           FriendAnyone = 9, EnemyAnyone = 10;
  static constexpr EnumMember members[] = {{"Self", Self},
                                           {"TargetSelf", TargetSelf},
                                           {"TargetOutOne", TargetOutOne},
                                           {"TargetOutTwo", TargetOutTwo},
                                           {"AllEnemy", AllEnemy},
                                           {"AllSelf", AllSelf},
                                           {"SelfAnyone", SelfAnyone},
                                           {"SelfAnytwo", SelfAnytwo},
                                           {"AllFriend", AllFriend},
                                           {"FriendAnyone", FriendAnyone},
                                           {"EnemyAnyone", EnemyAnyone}};
};

// The Rounds names take 3 to 5, so v >= RoundsHitBack selects them as long as they stay last. A
// kind of another sort added at 6 would break that test.
struct TrickEffectType {
  static constexpr int32_t Once = 0, Continuous = 1, Period = 2, RoundsHitBack = 3,
                           RoundsHarmReflect = 4, RoundsGoWild = 5;
  static constexpr EnumMember members[] = {{"Once", Once},
                                           {"Continuous", Continuous},
                                           {"Period", Period},
                                           {"RoundsHitBack", RoundsHitBack},
                                           {"RoundsHarmReflect", RoundsHarmReflect},
                                           {"RoundsGoWild", RoundsGoWild}};
};

// Fly (2) and FlyTrail (3) are separate moves, so a test for Fly misses the other. The two Trail
// names are neighbours, 3 and 4. Back is 5 here, while the Back of BuddyPartType is 12.
struct TrickMoveType {
  static constexpr int32_t None = 0, Run = 1, Fly = 2, FlyTrail = 3, BlinkTrail = 4, Back = 5;
  static constexpr EnumMember members[] = {{"None", None},
                                           {"Run", Run},
                                           {"Fly", Fly},
                                           {"FlyTrail", FlyTrail},
                                           {"BlinkTrail", BlinkTrail},
                                           {"Back", Back}};
};

// Speak is 0, so the set has no empty phase, and an unset one reads as Speak. GuidePhaseType has a
// Speak as well, at 16, and its 0 is None.
struct TrickPhaseType {
  static constexpr int32_t Speak = 0, Sound = 1, Action = 2, Move = 3, Result = 4;
  static constexpr EnumMember members[] = {
      {"Speak", Speak}, {"Sound", Sound}, {"Action", Action}, {"Move", Move}, {"Result", Result}};
};

// Passive is 1, so if (type) is true for a passive trick and false for an active one. Compare with
// the constant to keep the meaning visible.
struct TrickType {
  static constexpr int32_t Active = 0, Passive = 1;
  static constexpr EnumMember members[] = {{"Active", Active}, {"Passive", Passive}};
};

// The names climb from Least (0) to Most (4), so priorities can be compared with < and >. Normal
// is the middle, 2, and not 0: a zeroed request gets the lowest priority unless Normal is set
// explicitly.
struct TTSPriority {
  static constexpr int32_t Least = 0, Less = 1, Normal = 2, More = 3, Most = 4;
  static constexpr EnumMember members[] = {
      {"Least", Least}, {"Less", Less}, {"Normal", Normal}, {"More", More}, {"Most", Most}};
};

// FirstPass is 0, so an entry without a type reads as a first-pass drop and not as a General one,
// which has to be set as 1.
struct UniteDropType {
  static constexpr int32_t FirstPass = 0, General = 1, Extra = 2;
  static constexpr EnumMember members[] = {
      {"FirstPass", FirstPass}, {"General", General}, {"Extra", Extra}};
};

// Holds the first five names of Currency behind a None, so each is one higher: Gold is 3 here and
// 2 there. Convert with v - 1 after ruling out None, which would give -1. An unconverted 3 would
// read in Currency as Glory.
struct UpgradeCurrency {
  static constexpr int32_t None = 0, Copper = 1, Silver = 2, Gold = 3, Glory = 4, diamond = 5;
  static constexpr EnumMember members[] = {{"None", None},     {"Copper", Copper},
                                           {"Silver", Silver}, {"Gold", Gold},
                                           {"Glory", Glory},   {"diamond", diamond}};
};

// PuTong is 0, so an unset field reads as PuTong. "No stone" cannot be expressed by this code and
// needs something beside it, such as a count of 0.
struct UpgradeStoneType {
  static constexpr int32_t PuTong = 0, BaoDi = 1, XingYun = 2, BiCheng = 3;
  static constexpr EnumMember members[] = {
      {"PuTong", PuTong}, {"BaoDi", BaoDi}, {"XingYun", XingYun}, {"BiCheng", BiCheng}};
};

// Succees is 0, so if (result) is true for the eight other outcomes. Eleven is the name of code 7
// and not the number 11, so switch on the constants and not on numbers read out of the names.
struct VrenkInfoResult {
  // Over 1 to 4 the names alternate: the odd codes concern Vqrole and the even ones Qorn. The
  // first pair says NotNumber and the second pair starts with Not, so 1 and 3 are different
  // outcomes for the same value.
  static constexpr int32_t Succees = 0, VqroleNotNumber = 1, QornNotNumber = 2, NotVqrole = 3,
                           NotQornrole = 4, HasStasis = 5, IsZero = 6, Eleven = 7, IsNotOne = 8;
  static constexpr EnumMember members[] = {{"Succees", Succees},
                                           {"VqroleNotNumber", VqroleNotNumber},
                                           {"QornNotNumber", QornNotNumber},
                                           {"NotVqrole", NotVqrole},
                                           {"NotQornrole", NotQornrole},
                                           {"HasStasis", HasStasis},
                                           {"IsZero", IsZero},
                                           {"Eleven", Eleven},
                                           {"IsNotOne", IsNotOne}};
};

// Four names start with Up and one, ReduceNeAura (4), with Reduce. The direction of the change
// therefore cannot come from the number alone, and code that applies it needs a case for 4.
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

// Codes 0 to 42 without gaps and without a neutral one: 0 is Level, so a record with its type
// unset reads as a level goal. The names mix counts, levels and events, such as FriendNum,
// SkillLevel and JoinFaction, so one rule for measuring progress may not suit them all.
struct AchieveType {
  // Names that differ by one word can lie far apart: UpgradeLevel is 4, UpgradeTimes 20 and
  // EveryUpgradeLevel 33. Normal and Advanced pairs are neighbours, at 9 and 10, 35 and 36, 38 and
  // 39.
  static constexpr int32_t Level = 0, ShopBuy = 1, FinishMainTask = 2, BuddyNum = 3,
                           UpgradeLevel = 4, FriendNum = 5, EquipComplete = 6, ForgeTimes = 7,
                           JoinFaction = 8, NormalGemEmbedNum = 9, AdvancedGemEmbedNum = 10,
                           BloodyTimes = 11, BloodyWinStreakTimes = 12, BloodyPoint = 13,
                           GrabTimes = 14, ChapterTimes = 15, MelodyTimes = 16, MelodyScore = 17,
                           PoemTimes = 18, PoemScore = 19, UpgradeTimes = 20, AddUpCopper = 21,
                           PartyTimes = 22, GetTreasureNum = 23, CreateTeamTimes = 24,
                           JoinTeamTimes = 25, FactionLeader = 26, Combat = 27, SkillLevel = 28,
                           GetTopEquipNum = 29, Suit = 30, RecallStage = 31, RecallTimes = 32,
                           EveryUpgradeLevel = 33, BuddyStarSum = 34,
                           UseNormalSkillCanjuanTimes = 35, UseAdvancedSkillCanjuanTimes = 36,
                           GemLevel = 37, SingleEquipNormalGemLevelSum = 38,
                           SingleEquipAdvancedGemLevelSum = 39, ProduceTimes = 40, LivingLevel = 41,
                           BattleGain = 42;
  // The index equals the code all the way to members[42], BattleGain. Appending at 43 keeps it so;
  // an entry placed higher up would leave the constants right but mislead a reader that indexes by
  // value.
  static constexpr EnumMember members[] = {
      {"Level", Level},
      {"ShopBuy", ShopBuy},
      {"FinishMainTask", FinishMainTask},
      {"BuddyNum", BuddyNum},
      {"UpgradeLevel", UpgradeLevel},
      {"FriendNum", FriendNum},
      {"EquipComplete", EquipComplete},
      {"ForgeTimes", ForgeTimes},
      {"JoinFaction", JoinFaction},
      {"NormalGemEmbedNum", NormalGemEmbedNum},
      {"AdvancedGemEmbedNum", AdvancedGemEmbedNum},
      {"BloodyTimes", BloodyTimes},
      {"BloodyWinStreakTimes", BloodyWinStreakTimes},
      {"BloodyPoint", BloodyPoint},
      {"GrabTimes", GrabTimes},
      {"ChapterTimes", ChapterTimes},
      {"MelodyTimes", MelodyTimes},
      {"MelodyScore", MelodyScore},
      {"PoemTimes", PoemTimes},
      {"PoemScore", PoemScore},
      {"UpgradeTimes", UpgradeTimes},
      {"AddUpCopper", AddUpCopper},
      {"PartyTimes", PartyTimes},
      {"GetTreasureNum", GetTreasureNum},
      {"CreateTeamTimes", CreateTeamTimes},
      {"JoinTeamTimes", JoinTeamTimes},
      {"FactionLeader", FactionLeader},
      {"Combat", Combat},
      {"SkillLevel", SkillLevel},
      {"GetTopEquipNum", GetTopEquipNum},
      {"Suit", Suit},
      {"RecallStage", RecallStage},
      {"RecallTimes", RecallTimes},
      {"EveryUpgradeLevel", EveryUpgradeLevel},
      {"BuddyStarSum", BuddyStarSum},
      {"UseNormalSkillCanjuanTimes", UseNormalSkillCanjuanTimes},
      {"UseAdvancedSkillCanjuanTimes", UseAdvancedSkillCanjuanTimes},
      {"GemLevel", GemLevel},
      {"SingleEquipNormalGemLevelSum", SingleEquipNormalGemLevelSum},
      {"SingleEquipAdvancedGemLevelSum", SingleEquipAdvancedGemLevelSum},
      {"ProduceTimes", ProduceTimes},
      {"LivingLevel", LivingLevel},
      {"BattleGain", BattleGain}};
};

// After NULL_ at -1 the codes resume at 2, so 0 and 1 are unassigned. A zeroed field is neither
// NULL_ nor an activity; v >= 2 is the test for a real one.
struct ActivityType {
  // ExtraDropType numbers the shared names one lower up to LiLianZhiTa, 22 here and 21 there.
  // After that the rule fails: ShaMoLvZhou is 23 in both sets and Attack is 29 here and 25 there.
  // Map by name instead of subtracting 1.
  static constexpr int32_t NULL_ = -1, HouShanShiKu = 2, ShiMenGongXian = 3, XunMiZhiYin = 4,
                           YinShiZuoDui = 5, KeJu = 6, MingXiangXiuLian = 7, MenPaiTiaoZhan = 8,
                           YeLangKu = 9, KaiZongDaDian = 10, YuZhuLin = 11, JinFuDaZhan = 12,
                           LuanDouTang = 13, BangPaiHeJiu = 14, BangPaiGongXian = 15,
                           BangPaiLianSai = 16, XueZhanDaoDi = 17, JingYingBoss = 18,
                           ChuangWangBaoZang = 19, WenQuan = 20, ShiRenGu = 21, LiLianZhiTa = 22,
                           ShaMoLvZhou = 23, JingZhongHuanJing = 24, QuanFuZhengBaSai = 25,
                           FuQiFuBen = 26, BuddyTower = 27, SpouseZhengBaSai = 28, Attack = 29,
                           NewTower = 30;
  // Thirty entries. From index 1 on the value is the index plus one: members[1] is HouShanShiKu
  // with 2, and members[29] is NewTower with 30.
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

// Codes 0 to 54 with no gap and no neutral member, so a zeroed decoration type reads as XiangAn,
// and an array indexed by the code needs 55 slots.
struct DecoType {
  // Some names are close enough to mistype: DiBan is 14 and DiTan 15, ShiZhuo 26 and ShiZhu 31,
  // ShiShou 32 and ShiShi 33. The wrong one compiles, since these are all plain int32 constants.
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
  // WenQaun (41) is listed with that order of letters, while ActivityType and ExtraDropType list
  // WenQuan. Matching names across the sets does not bring the two together.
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

// None is 0 and 52 grades follow in blocks by name: 1 to 3, 4 to 7, five blocks of five from 8 to
// 32, and twenty codes from 33 to 52. The first two blocks are shorter, so (v - 8) / 5 gives the
// block only for 8 to 32: 19 gives 11 / 5 = 2, the JueDaiWuSheng block.
struct DuanWeiType {
  // JiuZhouTianJiao occurs with word endings and with digits, and these are different codes:
  // JiuZhouTianJiaoOne is 23, JiuZhouTianJiao1 is 33, and the ChaoJiDaXia block lies between them.
  // For the digit form the code is 32 plus the number, so JiuZhouTianJiao20 is 52.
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
  // In value order, so members[v] is the entry for grade v. A name built from a number must end in
  // a word for 1 to 32 and in digits for 33 to 52.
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

// After Null (0), a code joins an activity and a form of reward in one name, ending in ExtraDrop,
// ExtraMulti or, for 11, ExtraExp. The number does not reveal the form: 25 is a drop and 26 a
// multi, while 37 is a multi and 38 a drop.
struct ExtraDropSubType {
  // Codes of one activity are neighbours, but the blocks differ in size: MingXiangXiuLian has just
  // 9, ShiJieBoss has 33 to 36. No formula leads from an ExtraDropType code to its block. The
  // prefixes BaoTuRenWu (43, 44) and ShiMenRenWu (47, 48) have no member of that name in
  // ExtraDropType at all.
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
  // Index and code agree from 0 to 48. Entry 45 is listed with "Sigle" where other names have
  // "Single", so a name assembled from its parts would miss it.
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

// Many names recur in ActivityType, but BiWuDaHui (7), ShiJieBoss (17) and FuQi (22) do not, so a
// translation by name must be ready for a miss. Null is 0, the reading of an unset field, where
// ActivityType uses -1.
struct ExtraDropType {
  // FuQi at 22 is where the numbering falls into step with ActivityType: before it the shared
  // names are one lower here, and after it ShaMoLvZhou (23) and JingZhongHuanJing (24) agree.
  // Attack (25) differs again.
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

// Sixty-one codes between 0 and 66, with 15, 25 to 28 and 30 unassigned. A number inside the range
// can therefore still have no entry, so a lookup should walk members and handle a miss.
struct Function {
  // Closing the gap at 15 would move Ladder and the codes after it, so leave the gaps and add a
  // new function at 67. A feature has other numbers in other sets: NewTower is 63 here, 45 in
  // FunctionExplainType and 30 in ActivityType.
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
  // Index and value agree up to Friend (14) and then drift apart: Ladder, 16, is at index 15,
  // Trade, 29, at 24, and Mount, 66, at 60. "ShanMoLvZhou" is listed with an n, so it does not
  // match the ShaMoLvZhou of ActivityType.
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

// Codes 1 to 45, so the entry for v is members[v - 1] and 0 names no explanation. They are not
// Function codes: Boss is 27 here and 41 there, Spring 28 here and 44 there.
struct FunctionExplainType {
  // Small and capital first letters are mixed, and case decides a match: the YuZhuLin of
  // ActivityType is yuzhulin here, and the KongfuSoul of Function is kongfuSoul. A lookup across
  // the sets has to allow for that.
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
  // tower (34), BuddyTower (42) and NewTower (45) are three entries, so compare whole names; a
  // search for part of a name can hit more than one.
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

// Normal is 0, so a map without a type reads as an ordinary one. Faction and FactionPK (8, 9),
// CannibalPrepare and CannibalContest (18, 19), and MainRoom and Room (20, 21) are separate codes,
// so a rule for both of a pair must name both.
struct MapType {
  // Names shared with NpcServiceType mostly have other numbers: Tavern is 13 here and 2 there,
  // Forge 12 and 6, Poem 7 and 3, while Battle is 1 in both. Going from a service to a map type
  // needs a table.
  static constexpr int32_t Normal = 0, Battle = 1, Plot = 2, Train = 3, Chapter = 4, Recall = 5,
                           Melody = 6, Poem = 7, Faction = 8, FactionPK = 9, grab = 10,
                           EquipUpgrade = 11, Forge = 12, Tavern = 13, Acupoint = 14, Market = 15,
                           Bloody = 16, HotSpring = 17, CannibalPrepare = 18, CannibalContest = 19,
                           MainRoom = 20, Room = 21, Homegame = 22, Brig = 23, Wedding = 24,
                           Quanfuzhengba = 25, Spousefuzhengba = 26, Attack = 27, Dream = 28;
  // "grab" (10) is listed with a small letter, while Function, NpcServiceType and SpotType list
  // "Grab", so a case-sensitive match of names across these sets fails for it.
  static constexpr EnumMember members[] = {{"Normal", Normal},
                                           {"Battle", Battle},
                                           {"Plot", Plot},
                                           {"Train", Train},
                                           {"Chapter", Chapter},
                                           {"Recall", Recall},
                                           {"Melody", Melody},
                                           {"Poem", Poem},
                                           {"Faction", Faction},
                                           {"FactionPK", FactionPK},
                                           {"grab", grab},
                                           {"EquipUpgrade", EquipUpgrade},
                                           {"Forge", Forge},
                                           {"Tavern", Tavern},
                                           {"Acupoint", Acupoint},
                                           {"Market", Market},
                                           {"Bloody", Bloody},
                                           {"HotSpring", HotSpring},
                                           {"CannibalPrepare", CannibalPrepare},
                                           {"CannibalContest", CannibalContest},
                                           {"MainRoom", MainRoom},
                                           {"Room", Room},
                                           {"Homegame", Homegame},
                                           {"Brig", Brig},
                                           {"Wedding", Wedding},
                                           {"Quanfuzhengba", Quanfuzhengba},
                                           {"Spousefuzhengba", Spousefuzhengba},
                                           {"Attack", Attack},
                                           {"Dream", Dream}};
};

// None is -1 and 0 is Station, so a zeroed service field reads as Station. Initialise it with
// NpcServiceType::None, and test for a service with v >= 0.
struct NpcServiceType {
  // The numbered families are scattered: WolfCave1 to WolfCave3 are 14 to 16, but WolfCave4 is 30,
  // WolfCave6 is 42 and WolfCave11 is 71. Counting on from the first goes wrong, as 14 + 3 is 17,
  // KingHouse1, and a range test takes in strangers. Name each code in a switch, and extend that
  // switch when a family grows.
  static constexpr int32_t None = -1, Station = 0, Battle = 1, Tavern = 2, Poem = 3, Melody = 4,
                           Ladder = 5, Forge = 6, EquipUpgrade = 7, Contest = 8, Grab = 9,
                           Train = 10, SetUpMenpai1 = 11, SetUpMenpai2 = 12, SetUpMenpai3 = 13,
                           WolfCave1 = 14, WolfCave2 = 15, WolfCave3 = 16, KingHouse1 = 17,
                           KingHouse2 = 18, KingHouse3 = 19, FactionLoop = 20, DaoKeLoop = 21,
                           JianXiaLoop = 22, SheShouLoop = 23, GeDouJiaLoop = 24, NpcShop = 25,
                           Faction = 26, TreasureLoop = 27, SetUpMenpai4 = 28, SetUpMenpai5 = 29,
                           WolfCave4 = 30, WolfCave5 = 31, KingHouse4 = 32, KingHouse5 = 33,
                           ShaMoLvZhou1 = 34, ShaMoLvZhou2 = 35, ShaMoLvZhou3 = 36,
                           JingZhongHuanJing1 = 37, JingZhongHuanJing2 = 38,
                           JingZhongHuanJing3 = 39, JieHun = 40, SetUpMenpai6 = 41, WolfCave6 = 42,
                           KingHouse6 = 43, FuQiFuBen1 = 44, FuQiFuBen2 = 45, FuQiFuBen3 = 46,
                           SetUpMenpai7 = 47, WolfCave7 = 48, ShaMoLvZhou4 = 49, WolfCave8 = 50,
                           SetUpMenpai8 = 51, KingHouse7 = 52, ShaMoLvZhou5 = 53,
                           JingZhongHuanJing4 = 54, FuQiFuBen4 = 55, Recycle = 56,
                           RecycleExplain = 57, RecycleRcord = 58, WolfCave9 = 59,
                           SetUpMenpai9 = 60, KingHouse8 = 61, ShaMoLvZhou6 = 62,
                           JingZhongHuanJing5 = 63, WolfCave10 = 64, SetUpMenpai10 = 65,
                           KingHouse9 = 66, ShaMoLvZhou7 = 67, JingZhongHuanJing6 = 68,
                           FuQiFuBen5 = 69, Sworn = 70, WolfCave11 = 71, SetUpMenpai11 = 72,
                           KingHouse10 = 73, ShaMoLvZhou8 = 74, JingZhongHuanJing7 = 75,
                           FuQiFuBen6 = 76, DreamPlot = 77, Zhougong = 78, Card = 79,
                           DreamAchieve = 80, DreamTower = 81, Hunt = 82, HuntRank = 83,
                           AnswerActivity = 84, DreamTowerRaiding = 85, DreamTowerExplain = 86;
  // Eighty-eight entries, each one place behind its code because None stands first: the entry for
  // v is members[v + 1], so Hunt (82) is members[83].
  static constexpr EnumMember members[] = {{"None", None},
                                           {"Station", Station},
                                           {"Battle", Battle},
                                           {"Tavern", Tavern},
                                           {"Poem", Poem},
                                           {"Melody", Melody},
                                           {"Ladder", Ladder},
                                           {"Forge", Forge},
                                           {"EquipUpgrade", EquipUpgrade},
                                           {"Contest", Contest},
                                           {"Grab", Grab},
                                           {"Train", Train},
                                           {"SetUpMenpai1", SetUpMenpai1},
                                           {"SetUpMenpai2", SetUpMenpai2},
                                           {"SetUpMenpai3", SetUpMenpai3},
                                           {"WolfCave1", WolfCave1},
                                           {"WolfCave2", WolfCave2},
                                           {"WolfCave3", WolfCave3},
                                           {"KingHouse1", KingHouse1},
                                           {"KingHouse2", KingHouse2},
                                           {"KingHouse3", KingHouse3},
                                           {"FactionLoop", FactionLoop},
                                           {"DaoKeLoop", DaoKeLoop},
                                           {"JianXiaLoop", JianXiaLoop},
                                           {"SheShouLoop", SheShouLoop},
                                           {"GeDouJiaLoop", GeDouJiaLoop},
                                           {"NpcShop", NpcShop},
                                           {"Faction", Faction},
                                           {"TreasureLoop", TreasureLoop},
                                           {"SetUpMenpai4", SetUpMenpai4},
                                           {"SetUpMenpai5", SetUpMenpai5},
                                           {"WolfCave4", WolfCave4},
                                           {"WolfCave5", WolfCave5},
                                           {"KingHouse4", KingHouse4},
                                           {"KingHouse5", KingHouse5},
                                           {"ShaMoLvZhou1", ShaMoLvZhou1},
                                           {"ShaMoLvZhou2", ShaMoLvZhou2},
                                           {"ShaMoLvZhou3", ShaMoLvZhou3},
                                           {"JingZhongHuanJing1", JingZhongHuanJing1},
                                           {"JingZhongHuanJing2", JingZhongHuanJing2},
                                           {"JingZhongHuanJing3", JingZhongHuanJing3},
                                           {"JieHun", JieHun},
                                           {"SetUpMenpai6", SetUpMenpai6},
                                           {"WolfCave6", WolfCave6},
                                           {"KingHouse6", KingHouse6},
                                           {"FuQiFuBen1", FuQiFuBen1},
                                           {"FuQiFuBen2", FuQiFuBen2},
                                           {"FuQiFuBen3", FuQiFuBen3},
                                           {"SetUpMenpai7", SetUpMenpai7},
                                           {"WolfCave7", WolfCave7},
                                           {"ShaMoLvZhou4", ShaMoLvZhou4},
                                           {"WolfCave8", WolfCave8},
                                           {"SetUpMenpai8", SetUpMenpai8},
                                           {"KingHouse7", KingHouse7},
                                           {"ShaMoLvZhou5", ShaMoLvZhou5},
                                           {"JingZhongHuanJing4", JingZhongHuanJing4},
                                           {"FuQiFuBen4", FuQiFuBen4},
                                           {"Recycle", Recycle},
                                           {"RecycleExplain", RecycleExplain},
                                           {"RecycleRcord", RecycleRcord},
                                           {"WolfCave9", WolfCave9},
                                           {"SetUpMenpai9", SetUpMenpai9},
                                           {"KingHouse8", KingHouse8},
                                           {"ShaMoLvZhou6", ShaMoLvZhou6},
                                           {"JingZhongHuanJing5", JingZhongHuanJing5},
                                           {"WolfCave10", WolfCave10},
                                           {"SetUpMenpai10", SetUpMenpai10},
                                           {"KingHouse9", KingHouse9},
                                           {"ShaMoLvZhou7", ShaMoLvZhou7},
                                           {"JingZhongHuanJing6", JingZhongHuanJing6},
                                           {"FuQiFuBen5", FuQiFuBen5},
                                           {"Sworn", Sworn},
                                           {"WolfCave11", WolfCave11},
                                           {"SetUpMenpai11", SetUpMenpai11},
                                           {"KingHouse10", KingHouse10},
                                           {"ShaMoLvZhou8", ShaMoLvZhou8},
                                           {"JingZhongHuanJing7", JingZhongHuanJing7},
                                           {"FuQiFuBen6", FuQiFuBen6},
                                           {"DreamPlot", DreamPlot},
                                           {"Zhougong", Zhougong},
                                           {"Card", Card},
                                           {"DreamAchieve", DreamAchieve},
                                           {"DreamTower", DreamTower},
                                           {"Hunt", Hunt},
                                           {"HuntRank", HuntRank},
                                           {"AnswerActivity", AnswerActivity},
                                           {"DreamTowerRaiding", DreamTowerRaiding},
                                           {"DreamTowerExplain", DreamTowerExplain}};
};

// Codes 0 to 192 without gaps, built largely from families with a regular layout, so a code can
// often be worked out by offset. The step changes between families, so a sum that fits one block
// must be checked again for the next. The last 24 codes are four blocks of six from 169:
// QuanSkillTwo is 169 + 3 * 6 + 1 = 188.
struct PropType {
  // For n from 1 to 4, SkillLvNormal n is 24 + 2n and SkillLvAdvanced n is 25 + 2n. Adding 9 gives
  // the matching AddHarm code and adding 18 the ReduceHarm one: SkillLvNormal3 is 30,
  // SkillNormal3AddHarm 39 and SkillNormal3ReduceHarm 48. For n = 5 the codes start at 133 and the
  // offsets are 2 and 4, so SkillLvNormal5 leads to 135 and 137.
  static constexpr int32_t
      None = 0,
      MaxHp = 1, Health = 2, PhysicalAttack = 3, MagicAttack = 4, PhysicalDefence = 5,
      MagicDefence = 6, BothAttack = 7, HpRatio = 8, PAtkRatio = 9, MAtkRatio = 10, PDefRatio = 11,
      MDefRatio = 12, PAHarmPercentUp = 13, PAHarmPercentDown = 14, MAHarmPercentUp = 15,
      MAHarmPercentDown = 16, PAHarmFinalAdd = 17, PAHarmFinalReduce = 18, MAHarmFinalAdd = 19,
      MAHarmFinalReduce = 20, SingleHarm = 21, ReduceSingleHarm = 22, GroupHarm = 23,
      ReduceGroupHarm = 24, SkillLvWithoutMenpai = 25, SkillLvNormal1 = 26, SkillLvAdvanced1 = 27,
      SkillLvNormal2 = 28, SkillLvAdvanced2 = 29, SkillLvNormal3 = 30, SkillLvAdvanced3 = 31,
      SkillLvNormal4 = 32, SkillLvAdvanced4 = 33, SkillWithoutMenpaiAddHarm = 34,
      SkillNormal1AddHarm = 35, SkillAdvanced1AddHarm = 36, SkillNormal2AddHarm = 37,
      SkillAdvanced2AddHarm = 38, SkillNormal3AddHarm = 39, SkillAdvanced3AddHarm = 40,
      SkillNormal4AddHarm = 41, SkillAdvanced4AddHarm = 42, SkillWithoutMenpaiReduceHarm = 43,
      SkillNormal1ReduceHarm = 44, SkillAdvanced1ReduceHarm = 45, SkillNormal2ReduceHarm = 46,
      SkillAdvanced2ReduceHarm = 47, SkillNormal3ReduceHarm = 48, SkillAdvanced3ReduceHarm = 49,
      SkillNormal4ReduceHarm = 50, SkillAdvanced4ReduceHarm = 51, Dao2Normal1Harm = 52,
      Dao2Normal2Harm = 53, Dao2Advance1Harm = 54, Dao2Advance2Harm = 55, Dao3Normal1Harm = 56,
      Dao3Normal2Harm = 57, Dao3Normal3Harm = 58, Dao3Advance1Harm = 59, Dao3Advance2Harm = 60,
      Jian2Normal1Harm = 61, Jian2Normal2Harm = 62, Jian2Advance1Harm = 63, Jian2Advance2Harm = 64,
      Jian3Normal1Harm = 65, Jian3Normal2Harm = 66, Jian3Normal3Harm = 67, Jian3Advance1Harm = 68,
      Jian3Advance2Harm = 69, Gong2Normal1Harm = 70, Gong2Normal2Harm = 71, Gong2Advance1Harm = 72,
      Gong2Advance2Harm = 73, Gong3Normal1Harm = 74, Gong3Normal2Harm = 75, Gong3Normal3Harm = 76,
      Gong3Advance1Harm = 77, Gong3Advance2Harm = 78, Quan2Normal1Harm = 79, Quan2Normal2Harm = 80,
      Quan2Advance1Harm = 81, Quan2Advance2Harm = 82, Quan3Normal1Harm = 83, Quan3Normal2Harm = 84,
      Quan3Normal3Harm = 85, Quan3Advance1Harm = 86, Quan3Advance2Harm = 87, NoWash = 88,
      NoDeal = 89, FirstCast = 90, Smith = 91, Leather = 92, Cloth = 93, Trade = 94, Rob = 95,
      DaoHarm = 96, JianHarm = 97, GongHarm = 98, QuanHarm = 99, DaoReduceHarm = 100,
      JianReduceHarm = 101, GongReduceHarm = 102, QuanReduceHarm = 103, MaxPAtk = 104,
      MaxMAtk = 105, MaxPDef = 106, MaxMDef = 107, PHeal = 108, Dao4Normal1Harm = 109,
      Dao4Normal2Harm = 110, Dao4Advance1Harm = 111, Dao4Advance2Harm = 112, Dao4Advance3Harm = 113,
      Dao4Advance4Harm = 114, Jian4Normal1Harm = 115, Jian4Normal2Harm = 116,
      Jian4Advance1Harm = 117, Jian4Advance2Harm = 118, Jian4Advance3Harm = 119,
      Jian4Advance4Harm = 120, Gong4Normal1Harm = 121, Gong4Normal2Harm = 122,
      Gong4Advance1Harm = 123, Gong4Advance2Harm = 124, Gong4Advance3Harm = 125,
      Gong4Advance4Harm = 126, Quan4Normal1Harm = 127, Quan4Normal2Harm = 128,
      Quan4Advance1Harm = 129, Quan4Advance2Harm = 130, Quan4Advance3Harm = 131,
      Quan4Advance4Harm = 132, SkillLvNormal5 = 133, SkillLvAdvanced5 = 134,
      SkillNormal5AddHarm = 135, SkillAdvanced5AddHarm = 136, SkillNormal5ReduceHarm = 137,
      SkillAdvanced5ReduceHarm = 138, Dao5Normal1Harm = 139, Dao5Normal2Harm = 140,
      Dao5Advance1Harm = 141, Dao5Advance2Harm = 142, Dao5Advance3Harm = 143,
      Dao5Advance4Harm = 144, Jian5Normal1Harm = 145, Jian5Normal2Harm = 146,
      Jian5Advance1Harm = 147, Jian5Advance2Harm = 148, Jian5Advance3Harm = 149,
      Jian5Advance4Harm = 150, Gong5Normal1Harm = 151, Gong5Normal2Harm = 152,
      Gong5Advance1Harm = 153, Gong5Advance2Harm = 154, Gong5Advance3Harm = 155,
      Gong5Advance4Harm = 156, Quan5Normal1Harm = 157, Quan5Normal2Harm = 158,
      Quan5Advance1Harm = 159, Quan5Advance2Harm = 160, Quan5Advance3Harm = 161,
      Quan5Advance4Harm = 162, XuanAttack = 163, XuanDefence = 164, XuanAttackAdd = 165,
      XuanAttackReduce = 166, MountsExpAddPercentage = 167, BaoDiGongJiXishu = 168,
      DaoSkillOne = 169, DaoSkillTwo = 170, DaoSkillThree = 171, DaoSkillFour = 172,
      DaoSkillFive = 173, DaoSkillSix = 174, JianSkillOne = 175, JianSkillTwo = 176,
      JianSkillThree = 177, JianSkillFour = 178, JianSkillFive = 179, JianSkillSix = 180,
      GongSkillOne = 181, GongSkillTwo = 182, GongSkillThree = 183, GongSkillFour = 184,
      GongSkillFive = 185, GongSkillSix = 186, QuanSkillOne = 187, QuanSkillTwo = 188,
      QuanSkillThree = 189, QuanSkillFour = 190, QuanSkillFive = 191, QuanSkillSix = 192;
  // The index equals the code, so members[v] works for 0 to 192. The numbered harm names repeat in
  // the order Dao, Jian, Gong, Quan with differing steps. With 2 and 3 a prefix spans nine codes
  // (Dao2Normal1Harm 52, Jian2Normal1Harm 61); with 4 or with 5 it spans six (Dao4Normal1Harm 109,
  // Jian4Normal1Harm 115), and the Dao5 codes are 30 above Dao4. A step taken from the wrong group
  // lands on a valid but different property.
  static constexpr EnumMember members[] = {
      {"None", None},
      {"MaxHp", MaxHp},
      {"Health", Health},
      {"PhysicalAttack", PhysicalAttack},
      {"MagicAttack", MagicAttack},
      {"PhysicalDefence", PhysicalDefence},
      {"MagicDefence", MagicDefence},
      {"BothAttack", BothAttack},
      {"HpRatio", HpRatio},
      {"PAtkRatio", PAtkRatio},
      {"MAtkRatio", MAtkRatio},
      {"PDefRatio", PDefRatio},
      {"MDefRatio", MDefRatio},
      {"PAHarmPercentUp", PAHarmPercentUp},
      {"PAHarmPercentDown", PAHarmPercentDown},
      {"MAHarmPercentUp", MAHarmPercentUp},
      {"MAHarmPercentDown", MAHarmPercentDown},
      {"PAHarmFinalAdd", PAHarmFinalAdd},
      {"PAHarmFinalReduce", PAHarmFinalReduce},
      {"MAHarmFinalAdd", MAHarmFinalAdd},
      {"MAHarmFinalReduce", MAHarmFinalReduce},
      {"SingleHarm", SingleHarm},
      {"ReduceSingleHarm", ReduceSingleHarm},
      {"GroupHarm", GroupHarm},
      {"ReduceGroupHarm", ReduceGroupHarm},
      {"SkillLvWithoutMenpai", SkillLvWithoutMenpai},
      {"SkillLvNormal1", SkillLvNormal1},
      {"SkillLvAdvanced1", SkillLvAdvanced1},
      {"SkillLvNormal2", SkillLvNormal2},
      {"SkillLvAdvanced2", SkillLvAdvanced2},
      {"SkillLvNormal3", SkillLvNormal3},
      {"SkillLvAdvanced3", SkillLvAdvanced3},
      {"SkillLvNormal4", SkillLvNormal4},
      {"SkillLvAdvanced4", SkillLvAdvanced4},
      {"SkillWithoutMenpaiAddHarm", SkillWithoutMenpaiAddHarm},
      {"SkillNormal1AddHarm", SkillNormal1AddHarm},
      {"SkillAdvanced1AddHarm", SkillAdvanced1AddHarm},
      {"SkillNormal2AddHarm", SkillNormal2AddHarm},
      {"SkillAdvanced2AddHarm", SkillAdvanced2AddHarm},
      {"SkillNormal3AddHarm", SkillNormal3AddHarm},
      {"SkillAdvanced3AddHarm", SkillAdvanced3AddHarm},
      {"SkillNormal4AddHarm", SkillNormal4AddHarm},
      {"SkillAdvanced4AddHarm", SkillAdvanced4AddHarm},
      {"SkillWithoutMenpaiReduceHarm", SkillWithoutMenpaiReduceHarm},
      {"SkillNormal1ReduceHarm", SkillNormal1ReduceHarm},
      {"SkillAdvanced1ReduceHarm", SkillAdvanced1ReduceHarm},
      {"SkillNormal2ReduceHarm", SkillNormal2ReduceHarm},
      {"SkillAdvanced2ReduceHarm", SkillAdvanced2ReduceHarm},
      {"SkillNormal3ReduceHarm", SkillNormal3ReduceHarm},
      {"SkillAdvanced3ReduceHarm", SkillAdvanced3ReduceHarm},
      {"SkillNormal4ReduceHarm", SkillNormal4ReduceHarm},
      {"SkillAdvanced4ReduceHarm", SkillAdvanced4ReduceHarm},
      {"Dao2Normal1Harm", Dao2Normal1Harm},
      {"Dao2Normal2Harm", Dao2Normal2Harm},
      {"Dao2Advance1Harm", Dao2Advance1Harm},
      {"Dao2Advance2Harm", Dao2Advance2Harm},
      {"Dao3Normal1Harm", Dao3Normal1Harm},
      {"Dao3Normal2Harm", Dao3Normal2Harm},
      {"Dao3Normal3Harm", Dao3Normal3Harm},
      {"Dao3Advance1Harm", Dao3Advance1Harm},
      {"Dao3Advance2Harm", Dao3Advance2Harm},
      {"Jian2Normal1Harm", Jian2Normal1Harm},
      {"Jian2Normal2Harm", Jian2Normal2Harm},
      {"Jian2Advance1Harm", Jian2Advance1Harm},
      {"Jian2Advance2Harm", Jian2Advance2Harm},
      {"Jian3Normal1Harm", Jian3Normal1Harm},
      {"Jian3Normal2Harm", Jian3Normal2Harm},
      {"Jian3Normal3Harm", Jian3Normal3Harm},
      {"Jian3Advance1Harm", Jian3Advance1Harm},
      {"Jian3Advance2Harm", Jian3Advance2Harm},
      {"Gong2Normal1Harm", Gong2Normal1Harm},
      {"Gong2Normal2Harm", Gong2Normal2Harm},
      {"Gong2Advance1Harm", Gong2Advance1Harm},
      {"Gong2Advance2Harm", Gong2Advance2Harm},
      {"Gong3Normal1Harm", Gong3Normal1Harm},
      {"Gong3Normal2Harm", Gong3Normal2Harm},
      {"Gong3Normal3Harm", Gong3Normal3Harm},
      {"Gong3Advance1Harm", Gong3Advance1Harm},
      {"Gong3Advance2Harm", Gong3Advance2Harm},
      {"Quan2Normal1Harm", Quan2Normal1Harm},
      {"Quan2Normal2Harm", Quan2Normal2Harm},
      {"Quan2Advance1Harm", Quan2Advance1Harm},
      {"Quan2Advance2Harm", Quan2Advance2Harm},
      {"Quan3Normal1Harm", Quan3Normal1Harm},
      {"Quan3Normal2Harm", Quan3Normal2Harm},
      {"Quan3Normal3Harm", Quan3Normal3Harm},
      {"Quan3Advance1Harm", Quan3Advance1Harm},
      {"Quan3Advance2Harm", Quan3Advance2Harm},
      {"NoWash", NoWash},
      {"NoDeal", NoDeal},
      {"FirstCast", FirstCast},
      {"Smith", Smith},
      {"Leather", Leather},
      {"Cloth", Cloth},
      {"Trade", Trade},
      {"Rob", Rob},
      {"DaoHarm", DaoHarm},
      {"JianHarm", JianHarm},
      {"GongHarm", GongHarm},
      {"QuanHarm", QuanHarm},
      {"DaoReduceHarm", DaoReduceHarm},
      {"JianReduceHarm", JianReduceHarm},
      {"GongReduceHarm", GongReduceHarm},
      {"QuanReduceHarm", QuanReduceHarm},
      {"MaxPAtk", MaxPAtk},
      {"MaxMAtk", MaxMAtk},
      {"MaxPDef", MaxPDef},
      {"MaxMDef", MaxMDef},
      {"PHeal", PHeal},
      {"Dao4Normal1Harm", Dao4Normal1Harm},
      {"Dao4Normal2Harm", Dao4Normal2Harm},
      {"Dao4Advance1Harm", Dao4Advance1Harm},
      {"Dao4Advance2Harm", Dao4Advance2Harm},
      {"Dao4Advance3Harm", Dao4Advance3Harm},
      {"Dao4Advance4Harm", Dao4Advance4Harm},
      {"Jian4Normal1Harm", Jian4Normal1Harm},
      {"Jian4Normal2Harm", Jian4Normal2Harm},
      {"Jian4Advance1Harm", Jian4Advance1Harm},
      {"Jian4Advance2Harm", Jian4Advance2Harm},
      {"Jian4Advance3Harm", Jian4Advance3Harm},
      {"Jian4Advance4Harm", Jian4Advance4Harm},
      {"Gong4Normal1Harm", Gong4Normal1Harm},
      {"Gong4Normal2Harm", Gong4Normal2Harm},
      {"Gong4Advance1Harm", Gong4Advance1Harm},
      {"Gong4Advance2Harm", Gong4Advance2Harm},
      {"Gong4Advance3Harm", Gong4Advance3Harm},
      {"Gong4Advance4Harm", Gong4Advance4Harm},
      {"Quan4Normal1Harm", Quan4Normal1Harm},
      {"Quan4Normal2Harm", Quan4Normal2Harm},
      {"Quan4Advance1Harm", Quan4Advance1Harm},
      {"Quan4Advance2Harm", Quan4Advance2Harm},
      {"Quan4Advance3Harm", Quan4Advance3Harm},
      {"Quan4Advance4Harm", Quan4Advance4Harm},
      {"SkillLvNormal5", SkillLvNormal5},
      {"SkillLvAdvanced5", SkillLvAdvanced5},
      {"SkillNormal5AddHarm", SkillNormal5AddHarm},
      {"SkillAdvanced5AddHarm", SkillAdvanced5AddHarm},
      {"SkillNormal5ReduceHarm", SkillNormal5ReduceHarm},
      {"SkillAdvanced5ReduceHarm", SkillAdvanced5ReduceHarm},
      {"Dao5Normal1Harm", Dao5Normal1Harm},
      {"Dao5Normal2Harm", Dao5Normal2Harm},
      {"Dao5Advance1Harm", Dao5Advance1Harm},
      {"Dao5Advance2Harm", Dao5Advance2Harm},
      {"Dao5Advance3Harm", Dao5Advance3Harm},
      {"Dao5Advance4Harm", Dao5Advance4Harm},
      {"Jian5Normal1Harm", Jian5Normal1Harm},
      {"Jian5Normal2Harm", Jian5Normal2Harm},
      {"Jian5Advance1Harm", Jian5Advance1Harm},
      {"Jian5Advance2Harm", Jian5Advance2Harm},
      {"Jian5Advance3Harm", Jian5Advance3Harm},
      {"Jian5Advance4Harm", Jian5Advance4Harm},
      {"Gong5Normal1Harm", Gong5Normal1Harm},
      {"Gong5Normal2Harm", Gong5Normal2Harm},
      {"Gong5Advance1Harm", Gong5Advance1Harm},
      {"Gong5Advance2Harm", Gong5Advance2Harm},
      {"Gong5Advance3Harm", Gong5Advance3Harm},
      {"Gong5Advance4Harm", Gong5Advance4Harm},
      {"Quan5Normal1Harm", Quan5Normal1Harm},
      {"Quan5Normal2Harm", Quan5Normal2Harm},
      {"Quan5Advance1Harm", Quan5Advance1Harm},
      {"Quan5Advance2Harm", Quan5Advance2Harm},
      {"Quan5Advance3Harm", Quan5Advance3Harm},
      {"Quan5Advance4Harm", Quan5Advance4Harm},
      {"XuanAttack", XuanAttack},
      {"XuanDefence", XuanDefence},
      {"XuanAttackAdd", XuanAttackAdd},
      {"XuanAttackReduce", XuanAttackReduce},
      {"MountsExpAddPercentage", MountsExpAddPercentage},
      {"BaoDiGongJiXishu", BaoDiGongJiXishu},
      {"DaoSkillOne", DaoSkillOne},
      {"DaoSkillTwo", DaoSkillTwo},
      {"DaoSkillThree", DaoSkillThree},
      {"DaoSkillFour", DaoSkillFour},
      {"DaoSkillFive", DaoSkillFive},
      {"DaoSkillSix", DaoSkillSix},
      {"JianSkillOne", JianSkillOne},
      {"JianSkillTwo", JianSkillTwo},
      {"JianSkillThree", JianSkillThree},
      {"JianSkillFour", JianSkillFour},
      {"JianSkillFive", JianSkillFive},
      {"JianSkillSix", JianSkillSix},
      {"GongSkillOne", GongSkillOne},
      {"GongSkillTwo", GongSkillTwo},
      {"GongSkillThree", GongSkillThree},
      {"GongSkillFour", GongSkillFour},
      {"GongSkillFive", GongSkillFive},
      {"GongSkillSix", GongSkillSix},
      {"QuanSkillOne", QuanSkillOne},
      {"QuanSkillTwo", QuanSkillTwo},
      {"QuanSkillThree", QuanSkillThree},
      {"QuanSkillFour", QuanSkillFour},
      {"QuanSkillFive", QuanSkillFive},
      {"QuanSkillSix", QuanSkillSix}};
};

// Teleport (2) is declared before Battle (1), so here members[1] carries 2 and members[2] carries
// 1. Indexing the list by value would swap these two kinds without any error.
struct SpotType {
  // The Dream codes take 17 to 22, so v >= DreamPlot selects them while they stay last. They
  // include a battle and a teleport of their own, 19 and 21, so a test for Battle (1) misses
  // DreamBattle, and TreeBattle (5) as well.
  static constexpr int32_t Normal = 0, Teleport = 2, Battle = 1, Grab = 3, Dialog = 4,
                           TreeBattle = 5, Treasure = 6, Task = 7, Mine = 8, Boss = 9,
                           TaskBoss = 10, CannibalTreasure = 11, Deco = 12, Produce = 13,
                           AttackTreasure = 14, AttackA = 15, AttackB = 16, DreamPlot = 17,
                           DreamRandom = 18, DreamBattle = 19, DreamShop = 20, DreamTeleport = 21,
                           DreamEnd = 22;
  // From Grab (3) to DreamEnd (22) index and value agree again. A binary search by value is not
  // valid on this list because of the swapped pair, and sorting it would change the order of a
  // walk, so search it from the front.
  static constexpr EnumMember members[] = {{"Normal", Normal},
                                           {"Teleport", Teleport},
                                           {"Battle", Battle},
                                           {"Grab", Grab},
                                           {"Dialog", Dialog},
                                           {"TreeBattle", TreeBattle},
                                           {"Treasure", Treasure},
                                           {"Task", Task},
                                           {"Mine", Mine},
                                           {"Boss", Boss},
                                           {"TaskBoss", TaskBoss},
                                           {"CannibalTreasure", CannibalTreasure},
                                           {"Deco", Deco},
                                           {"Produce", Produce},
                                           {"AttackTreasure", AttackTreasure},
                                           {"AttackA", AttackA},
                                           {"AttackB", AttackB},
                                           {"DreamPlot", DreamPlot},
                                           {"DreamRandom", DreamRandom},
                                           {"DreamBattle", DreamBattle},
                                           {"DreamShop", DreamShop},
                                           {"DreamTeleport", DreamTeleport},
                                           {"DreamEnd", DreamEnd}};
};

// Every enumeration.
inline constexpr EnumInfo AllEnums[] = {
    {"AccCostType", AccCostType::members, std::size(AccCostType::members)},
    {"ActivityRankType", ActivityRankType::members, std::size(ActivityRankType::members)},
    {"AIActionTarget", AIActionTarget::members, std::size(AIActionTarget::members)},
    {"AIActionType", AIActionType::members, std::size(AIActionType::members)},
    {"AIFilterTarget", AIFilterTarget::members, std::size(AIFilterTarget::members)},
    {"AIPhase", AIPhase::members, std::size(AIPhase::members)},
    {"AnswerState", AnswerState::members, std::size(AnswerState::members)},
    {"ATKType", ATKType::members, std::size(ATKType::members)},
    {"AudioType", AudioType::members, std::size(AudioType::members)},
    {"BattleKind", BattleKind::members, std::size(BattleKind::members)},
    {"BattleSide", BattleSide::members, std::size(BattleSide::members)},
    {"BloodyTaskType", BloodyTaskType::members, std::size(BloodyTaskType::members)},
    {"BookCategory", BookCategory::members, std::size(BookCategory::members)},
    {"BookState", BookState::members, std::size(BookState::members)},
    {"BuddyPartType", BuddyPartType::members, std::size(BuddyPartType::members)},
    {"BuddyQuality", BuddyQuality::members, std::size(BuddyQuality::members)},
    {"ChatType", ChatType::members, std::size(ChatType::members)},
    {"CombatType", CombatType::members, std::size(CombatType::members)},
    {"CourageType", CourageType::members, std::size(CourageType::members)},
    {"Currency", Currency::members, std::size(Currency::members)},
    {"Decompose", Decompose::members, std::size(Decompose::members)},
    {"DecoQuality", DecoQuality::members, std::size(DecoQuality::members)},
    {"DropType", DropType::members, std::size(DropType::members)},
    {"EffectType", EffectType::members, std::size(EffectType::members)},
    {"Env", Env::members, std::size(Env::members)},
    {"EquipmentColor", EquipmentColor::members, std::size(EquipmentColor::members)},
    {"EquipmentType", EquipmentType::members, std::size(EquipmentType::members)},
    {"EquipmentUpgradeProbDesc", EquipmentUpgradeProbDesc::members,
     std::size(EquipmentUpgradeProbDesc::members)},
    {"ExchangeType", ExchangeType::members, std::size(ExchangeType::members)},
    {"ExpFunc", ExpFunc::members, std::size(ExpFunc::members)},
    {"FactionFightLevel", FactionFightLevel::members, std::size(FactionFightLevel::members)},
    {"FactionFightRank", FactionFightRank::members, std::size(FactionFightRank::members)},
    {"FactionFightStage", FactionFightStage::members, std::size(FactionFightStage::members)},
    {"FactionJob", FactionJob::members, std::size(FactionJob::members)},
    {"FactionPKRank", FactionPKRank::members, std::size(FactionPKRank::members)},
    {"FactionPKStage", FactionPKStage::members, std::size(FactionPKStage::members)},
    {"FighterType", FighterType::members, std::size(FighterType::members)},
    {"FormulaAppearLocation", FormulaAppearLocation::members,
     std::size(FormulaAppearLocation::members)},
    {"GemType", GemType::members, std::size(GemType::members)},
    {"Gender", Gender::members, std::size(Gender::members)},
    {"GetCfgFixed", GetCfgFixed::members, std::size(GetCfgFixed::members)},
    {"getCfgSpecialId", getCfgSpecialId::members, std::size(getCfgSpecialId::members)},
    {"GiftResult", GiftResult::members, std::size(GiftResult::members)},
    {"Guaxiang", Guaxiang::members, std::size(Guaxiang::members)},
    {"GuideEndType", GuideEndType::members, std::size(GuideEndType::members)},
    {"GuidePhaseType", GuidePhaseType::members, std::size(GuidePhaseType::members)},
    {"HomeDefendType", HomeDefendType::members, std::size(HomeDefendType::members)},
    {"HomeResType", HomeResType::members, std::size(HomeResType::members)},
    {"InteractionType", InteractionType::members, std::size(InteractionType::members)},
    {"ItemType", ItemType::members, std::size(ItemType::members)},
    {"KongfuSoulQualityCfg", KongfuSoulQualityCfg::members,
     std::size(KongfuSoulQualityCfg::members)},
    {"LevelMode", LevelMode::members, std::size(LevelMode::members)},
    {"LivingType", LivingType::members, std::size(LivingType::members)},
    {"LogicTreeSpeakerType", LogicTreeSpeakerType::members,
     std::size(LogicTreeSpeakerType::members)},
    {"MarketType", MarketType::members, std::size(MarketType::members)},
    {"MaskEffectType", MaskEffectType::members, std::size(MaskEffectType::members)},
    {"MedalConditionType", MedalConditionType::members, std::size(MedalConditionType::members)},
    {"MelodyAction", MelodyAction::members, std::size(MelodyAction::members)},
    {"MenPai", MenPai::members, std::size(MenPai::members)},
    {"MountType", MountType::members, std::size(MountType::members)},
    {"NotificationIntervalType", NotificationIntervalType::members,
     std::size(NotificationIntervalType::members)},
    {"NotificationType", NotificationType::members, std::size(NotificationType::members)},
    {"Platform", Platform::members, std::size(Platform::members)},
    {"PlayType", PlayType::members, std::size(PlayType::members)},
    {"Quality", Quality::members, std::size(Quality::members)},
    {"RankType", RankType::members, std::size(RankType::members)},
    {"RechargeType", RechargeType::members, std::size(RechargeType::members)},
    {"RewardMailSendType", RewardMailSendType::members, std::size(RewardMailSendType::members)},
    {"RoleType", RoleType::members, std::size(RoleType::members)},
    {"RoomQuality", RoomQuality::members, std::size(RoomQuality::members)},
    {"RoomType", RoomType::members, std::size(RoomType::members)},
    {"ShopTypeCfg", ShopTypeCfg::members, std::size(ShopTypeCfg::members)},
    {"SingleRankType", SingleRankType::members, std::size(SingleRankType::members)},
    {"SkillType", SkillType::members, std::size(SkillType::members)},
    {"SpotShape", SpotShape::members, std::size(SpotShape::members)},
    {"SwornEffectType", SwornEffectType::members, std::size(SwornEffectType::members)},
    {"SwornModelType", SwornModelType::members, std::size(SwornModelType::members)},
    {"TaskCollectThingType", TaskCollectThingType::members,
     std::size(TaskCollectThingType::members)},
    {"TaskNavType", TaskNavType::members, std::size(TaskNavType::members)},
    {"TaskRecycleType", TaskRecycleType::members, std::size(TaskRecycleType::members)},
    {"TaskResetType", TaskResetType::members, std::size(TaskResetType::members)},
    {"TaskTriggerType", TaskTriggerType::members, std::size(TaskTriggerType::members)},
    {"TaskType", TaskType::members, std::size(TaskType::members)},
    {"TeamMode", TeamMode::members, std::size(TeamMode::members)},
    {"TeleporterType", TeleporterType::members, std::size(TeleporterType::members)},
    {"TrailMode", TrailMode::members, std::size(TrailMode::members)},
    {"TrailType", TrailType::members, std::size(TrailType::members)},
    {"TranType", TranType::members, std::size(TranType::members)},
    {"TrickAudioPos", TrickAudioPos::members, std::size(TrickAudioPos::members)},
    {"TrickEffectTarget", TrickEffectTarget::members, std::size(TrickEffectTarget::members)},
    {"TrickEffectType", TrickEffectType::members, std::size(TrickEffectType::members)},
    {"TrickMoveType", TrickMoveType::members, std::size(TrickMoveType::members)},
    {"TrickPhaseType", TrickPhaseType::members, std::size(TrickPhaseType::members)},
    {"TrickType", TrickType::members, std::size(TrickType::members)},
    {"TTSPriority", TTSPriority::members, std::size(TTSPriority::members)},
    {"UniteDropType", UniteDropType::members, std::size(UniteDropType::members)},
    {"UpgradeCurrency", UpgradeCurrency::members, std::size(UpgradeCurrency::members)},
    {"UpgradeStoneType", UpgradeStoneType::members, std::size(UpgradeStoneType::members)},
    {"VrenkInfoResult", VrenkInfoResult::members, std::size(VrenkInfoResult::members)},
    {"ZhouGongAdditionType", ZhouGongAdditionType::members,
     std::size(ZhouGongAdditionType::members)},
    {"AchieveType", AchieveType::members, std::size(AchieveType::members)},
    {"ActivityType", ActivityType::members, std::size(ActivityType::members)},
    {"DecoType", DecoType::members, std::size(DecoType::members)},
    {"DuanWeiType", DuanWeiType::members, std::size(DuanWeiType::members)},
    {"ExtraDropSubType", ExtraDropSubType::members, std::size(ExtraDropSubType::members)},
    {"ExtraDropType", ExtraDropType::members, std::size(ExtraDropType::members)},
    {"Function", Function::members, std::size(Function::members)},
    {"FunctionExplainType", FunctionExplainType::members, std::size(FunctionExplainType::members)},
    {"MapType", MapType::members, std::size(MapType::members)},
    {"NpcServiceType", NpcServiceType::members, std::size(NpcServiceType::members)},
    {"PropType", PropType::members, std::size(PropType::members)},
    {"SpotType", SpotType::members, std::size(SpotType::members)}};

}  // namespace cfg
