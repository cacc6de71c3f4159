// Code sets of the battle, trick, monster, AI and formation tables: battle kinds and sides,
// fighter kinds, trick kinds, phases, moves, sounds and effects, and the AI's phases, actions
// and targets.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

// Gives names to the int32 codes that battle, trick and AI rows hold as plain integers. A set
// pairs its constants with a constexpr `members` array of name and value, so code can compare
// against a constant while a lookup can walk the array to go between name and number. The sets are
// structs and not enums, so the compiler won't object when a code of one set is compared with a
// code of another. Throughout these sets the codes run upward from 0 without gaps and `members`
// lists them in that order.
struct AIActionTarget {
  static constexpr int32_t None = 0, Filter = 1, Self = 2, OtherSide = 3;
  static constexpr EnumMember members[] = {
      {"None", None}, {"Filter", Filter}, {"Self", Self}, {"OtherSide", OtherSide}};
};

// A constant and its `members` entry are separate declarations: a new action added to the first
// list alone still compiles, but a walk over `members` won't find it.
struct AIActionType {
  static constexpr int32_t CastTrick = 0, Summon = 1, RenewHp = 2, ResetProperty = 3, Flee = 4,
                           Die = 5, FinishBattle = 6, Talk = 7, Dialog = 8;
  static constexpr EnumMember members[] = {
      {"CastTrick", CastTrick},         {"Summon", Summon}, {"RenewHp", RenewHp},
      {"ResetProperty", ResetProperty}, {"Flee", Flee},     {"Die", Die},
      {"FinishBattle", FinishBattle},   {"Talk", Talk},     {"Dialog", Dialog}};
};

// These numbers are not interchangeable with AIActionTarget. OtherSide is 2 here and 3 there, and
// Self is 0 here and 2 there, so a code must be read with the set it was written for.
struct AIFilterTarget {
  static constexpr int32_t Self = 0, OwnSide = 1, OtherSide = 2;
  static constexpr EnumMember members[] = {
      {"Self", Self}, {"OwnSide", OwnSide}, {"OtherSide", OtherSide}};
};

// Zero is a real phase here, so an int left at its default of 0 reads as RoundStart and not as "no
// phase".
struct AIPhase {
  static constexpr int32_t RoundStart = 0, RoundEnd = 1, TrickStart = 2, AfterTricked = 3;
  static constexpr EnumMember members[] = {{"RoundStart", RoundStart},
                                           {"RoundEnd", RoundEnd},
                                           {"TrickStart", TrickStart},
                                           {"AfterTricked", AfterTricked}};
};

struct ATKType {
  static constexpr int32_t P_ATK = 0, M_ATK = 1;
  static constexpr EnumMember members[] = {{"P_ATK", P_ATK}, {"M_ATK", M_ATK}};
};

// A kind field left at 0 reads as Normal; Chapter has to be set explicitly.
struct BattleKind {
  static constexpr int32_t Normal = 0, Chapter = 1;
  static constexpr EnumMember members[] = {{"Normal", Normal}, {"Chapter", Chapter}};
};

struct BattleSide {
  static constexpr int32_t White = 0, Black = 1;
  static constexpr EnumMember members[] = {{"White", White}, {"Black", Black}};
};

// Player and PlayerBot are separate codes (0 and 4), so a test for Player alone does not match a
// PlayerBot.
struct FighterType {
  static constexpr int32_t Player = 0, Monster = 1, Buddy = 2, Npc = 3, PlayerBot = 4;
  static constexpr EnumMember members[] = {{"Player", Player},
                                           {"Monster", Monster},
                                           {"Buddy", Buddy},
                                           {"Npc", Npc},
                                           {"PlayerBot", PlayerBot}};
};

struct LevelMode {
  static constexpr int32_t Leader = 0, Average = 1, Max = 2, Min = 3, Fixed = 4;
  static constexpr EnumMember members[] = {
      {"Leader", Leader}, {"Average", Average}, {"Max", Max}, {"Min", Min}, {"Fixed", Fixed}};
};

// Shares the names Self, OwnSide and OtherSide with AIFilterTarget but numbers the last two
// differently: OwnSide is 3 here and 1 there, OtherSide 4 here and 2 there.
struct TrickAudioPos {
  static constexpr int32_t Self = 0, Trail = 1, Target = 2, OwnSide = 3, OtherSide = 4, Center = 5;
  static constexpr EnumMember members[] = {{"Self", Self},           {"Trail", Trail},
                                           {"Target", Target},       {"OwnSide", OwnSide},
                                           {"OtherSide", OtherSide}, {"Center", Center}};
};

struct TrickEffectTarget {
  // The codes are not grouped by side: AllSelf is 5 and AllFriend 8, with the SelfAny codes
  // between them, so test for named constants and not for numeric ranges.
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

// Once is 0, the same value a default TrickEffect has in its type field.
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

// Unlike most sets here, 0 means None, so a zeroed code asks for no movement.
struct TrickMoveType {
  static constexpr int32_t None = 0, Run = 1, Fly = 2, FlyTrail = 3, BlinkTrail = 4, Back = 5;
  static constexpr EnumMember members[] = {{"None", None},
                                           {"Run", Run},
                                           {"Fly", Fly},
                                           {"FlyTrail", FlyTrail},
                                           {"BlinkTrail", BlinkTrail},
                                           {"Back", Back}};
};

// These codes name what kind of phase it is. The playback sequence comes from the order field of
// the phase rows, so the numbering here does not decide what plays first.
struct TrickPhaseType {
  static constexpr int32_t Speak = 0, Sound = 1, Action = 2, Move = 3, Result = 4;
  static constexpr EnumMember members[] = {
      {"Speak", Speak}, {"Sound", Sound}, {"Action", Action}, {"Move", Move}, {"Result", Result}};
};

struct TrickType {
  static constexpr int32_t Active = 0, Passive = 1;
  static constexpr EnumMember members[] = {{"Active", Active}, {"Passive", Passive}};
};

}  // namespace cfg
