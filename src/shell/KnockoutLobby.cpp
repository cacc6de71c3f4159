/*
 * Converts between menu cells, stages, pairings and state numbers by fixed ranges, so that a
 * single state number is enough to tell which bracket or bet list is open.
 */
#include "shell/KnockoutLobby.h"

#include <sstream>

namespace shell {

int RankTitle(int i) {
  if (i == 0) return TTS_GUANJUN;
  if (i == 1) return TTS_YAJUN;
  if (i >= 2 && i <= 3) return TTS_SIQIANG;
  if (i >= 4 && i <= 7) return TTS_BAQIANG;
  if (i >= 8 && i <= 15) return TTS_SHILIUQIANG;
  return 0;
}

int StageOfCell(int cell) {
  constexpr int kStages[] = {16, 8, 4, 2};
  return kStages[cell < 0 ? 0 : cell > 3 ? 3 : cell];
}

bool IsBracketState(int state) {
  return state >= kBracketSixteen && state <= kBracketTwo;
}

bool IsBetState(int state) {
  return state >= kBetFirst && state <= kBetLast;
}

int StageOfBetState(int v) {
  if (v >= 11 && v <= 18) return 16;
  if (v >= 19 && v <= 22) return 8;
  if (v >= 23 && v <= 24) return 4;
  return v == 25 ? 2 : 0;
}

int PairingOfBetState(int v) {
  if (v >= 11 && v <= 18) return v - 10;
  if (v >= 19 && v <= 22) return v - 18;
  if (v >= 23 && v <= 24) return v - 22;
  return v == 25 ? 1 : 0;
}

int BracketStateOf(int stage) {
  switch (stage) {
    case 16:
      return 7;
    case 8:
      return 8;
    case 4:
      return 9;
    default:
      return 10;
  }
}

// The inverse of StageOfBetState and PairingOfBetState, with k counted from 1. Stage 8, pairing 3
// gives 19 + 3 - 1 = 21, and 21 leads back to 8 and 3. k is not checked, so callers must keep it
// within the stage.
int BetStateOf(int stage, int k) {
  const int first = stage == 16 ? 11 : stage == 8 ? 19 : stage == 4 ? 23 : 25;
  return first + k - 1;
}

bool BetListKeepsBar(int stage, int k) {
  return k == 2 && stage != 2;
}

std::string FloatText(float f) {
  std::ostringstream out;
  out << f;
  return out.str();
}

}  // namespace shell
