// Code sets of the boss, tower, grab and faction-fight tables: the levels, places and stages of
// the faction fight and of the faction league.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

// `members` repeats each constant as a name and value pair, so a new constant has to be entered in
// both places.
struct FactionFightLevel {
  static constexpr int32_t Jia = 1, Yi = 2;
  static constexpr EnumMember members[] = {{"Jia", Jia}, {"Yi", Yi}};
};

// The codes equal the number in the name and so leave gaps: 5 to 7 and 9 to 15 are no places.
struct FactionFightRank {
  static constexpr int32_t Rank1 = 1, Rank2 = 2, Rank3 = 3, Rank4 = 4, Rank8 = 8, Rank16 = 16;
  static constexpr EnumMember members[] = {{"Rank1", Rank1}, {"Rank2", Rank2}, {"Rank3", Rank3},
                                           {"Rank4", Rank4}, {"Rank8", Rank8}, {"Rank16", Rank16}};
};

// From 1 on the codes run in threes, Bet, Prepare, Batttle, for the rounds named 16, 8, 4 and 1.
// (code - 1) / 3 is the round and (code - 1) % 3 the phase: Batttle8 = 6 gives round 1 (the 8s)
// and phase 2.
struct FactionFightStage {
  static constexpr int32_t NoOpen = 0, Bet16 = 1, Prepare16 = 2, Batttle16 = 3, Bet8 = 4,
                           Prepare8 = 5, Batttle8 = 6, Bet4 = 7, Prepare4 = 8, Batttle4 = 9,
                           Bet1 = 10, Prepare1 = 11, Batttle1 = 12;
  static constexpr EnumMember members[] = {
      {"NoOpen", NoOpen},       {"Bet16", Bet16}, {"Prepare16", Prepare16},
      {"Batttle16", Batttle16}, {"Bet8", Bet8},   {"Prepare8", Prepare8},
      {"Batttle8", Batttle8},   {"Bet4", Bet4},   {"Prepare4", Prepare4},
      {"Batttle4", Batttle4},   {"Bet1", Bet1},   {"Prepare1", Prepare1},
      {"Batttle1", Batttle1}};
};

// Consecutive codes: Rank8 is 5 here but 8 in FactionFightRank, so the two sets cannot be
// exchanged although their names match.
struct FactionPKRank {
  static constexpr int32_t Rank1 = 1, Rank2 = 2, Rank3 = 3, Rank4 = 4, Rank8 = 5, Rank16 = 6;
  static constexpr EnumMember members[] = {{"Rank1", Rank1}, {"Rank2", Rank2}, {"Rank3", Rank3},
                                           {"Rank4", Rank4}, {"Rank8", Rank8}, {"Rank16", Rank16}};
};

// Among the four narrowing stages the codes fall, from Stage16To8 = 4 to Stage2To1 = 1, so a
// larger code does not mean a later stage.
struct FactionPKStage {
  static constexpr int32_t Stage2To1 = 1, Stage4To2 = 2, Stage8To4 = 3, Stage16To8 = 4,
                           StagePre16 = 5, StageEnd = 6;
  static constexpr EnumMember members[] = {{"Stage2To1", Stage2To1},   {"Stage4To2", Stage4To2},
                                           {"Stage8To4", Stage8To4},   {"Stage16To8", Stage16To8},
                                           {"StagePre16", StagePre16}, {"StageEnd", StageEnd}};
};

}  // namespace cfg
