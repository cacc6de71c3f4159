// Code sets of the minigame, book and vote tables: book categories, states and effects, melody
// keys and quiz states.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

struct AnswerState {
  static constexpr int32_t NotBegin = 0, Open = 1, Close = 2;
  static constexpr EnumMember members[] = {
      {"NotBegin", NotBegin}, {"Open", Open}, {"Close", Close}};
};

struct BookCategory {
  static constexpr int32_t Jing = 1, Shi = 2, Zi = 3, Ji = 4;
  static constexpr EnumMember members[] = {{"Jing", Jing}, {"Shi", Shi}, {"Zi", Zi}, {"Ji", Ji}};
};

struct BookState {
  static constexpr int32_t NoBuy = 1, NoStudy = 2, IsStuding = 3;
  static constexpr EnumMember members[] = {
      {"NoBuy", NoBuy}, {"NoStudy", NoStudy}, {"IsStuding", IsStuding}};
};

struct EffectType {
  static constexpr int32_t Null = 0, Spring = 1, Scripture = 2, Skill = 3;
  static constexpr EnumMember members[] = {
      {"Null", Null}, {"Spring", Spring}, {"Scripture", Scripture}, {"Skill", Skill}};
};

struct MelodyAction {
  static constexpr int32_t Left = 0, Right = 1, Reserve = 2;
  static constexpr EnumMember members[] = {{"Left", Left}, {"Right", Right}, {"Reserve", Reserve}};
};

}  // namespace cfg
