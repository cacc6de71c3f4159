#pragma once
// The states and titles both knockout lobbies share: the bracket states of the stages of 16, 8,
// 4 and 2 (7 to 10), each pairing's bet list state (11 to 25: 8 pairings of 16, then 4, 2, 1),
// the ranking's title by the row's position, the rewards list's lines and a float in its default
// text.

#include <string>
#include <vector>

#include "app/Utils.h"

namespace shell {

// Ranking titles by position.
inline constexpr int TTS_GUANJUN = 8438;
inline constexpr int TTS_YAJUN = 8439;
inline constexpr int TTS_SIQIANG = 8440;
inline constexpr int TTS_BAQIANG = 8441;
inline constexpr int TTS_SHILIUQIANG = 8442;

inline constexpr int kBracketSixteen = 7;
inline constexpr int kBracketTwo = 10;
inline constexpr int kBetFirst = 11;
inline constexpr int kBetLast = 25;

// The title text of ranking position i (0, 1, 2-3, 4-7, 8-15); 0 for 16 and later.
int RankTitle(int position);
// The stage (16, 8, 4, 2) of cell i of the stage menu, the cell kept within the menu's four.
int StageOfCell(int cell);
bool IsBracketState(int state);
bool IsBetState(int state);
// A bet list state's stage and pairing (0 for another state).
int StageOfBetState(int state);
int PairingOfBetState(int state);
// The bracket state of a stage (the stage of 2 for a value not 16, 8 or 4).
int BracketStateOf(int stage);
// The bet list state of pairing k of a stage.
int BetStateOf(int stage, int k);
// Whether pairing k of `stage` opens its bet list on the bar last selected in a bet list (the
// second pairing of the stages of 16, 8 and 4) rather than on its first.
bool BetListKeepsBar(int stage, int k);
// A float in its default text ("1.5", "10").
std::string FloatText(float f);

// The rewards list of a lobby's reward table (rows with ranking, rankpinyin and rewardid): each
// row shown (up to its "|") and spoken as text `textId` with the ranking and its drop at `level`.
template <class Rows>
void RewardLinesOf(const Rows* rows, int textId, int level, std::vector<std::string>& shown,
                   std::vector<std::string>& spoken) {
  shown.clear();
  spoken.clear();
  if (rows == nullptr) return;
  for (const auto& row : *rows) {
    shown.push_back(Utils::GetString(
                        textId, {row->ranking, Utils::GetDropInfo(row->rewardid, level, false,
                                                                  false, true)}) +
                    "|\n");
    spoken.push_back(Utils::GetTTSText(
        textId, {Utils::GetTTSText(row->ranking, row->rankpinyin),
                 Utils::GetDropInfo(row->rewardid, level, true, false, true)}));
  }
}

}  // namespace shell
