#pragma once
// PoemEvent: what the poem game's manager reports, heard by the poem panel (which joins on show
// and leaves on hide). Main thread only.

#include "engine/Event.h"
#include "features/minigames/map_games/PoemMsg.h"

class PoemEvent {
 public:
  static engine::Event<> OnStartPoem;
  // score, rank, riddles answered right, reward.
  static engine::Event<int, int, int, const drop::msg::TotalDropInfo&> OnFinishPoem;
  // The riddle's index in the play, then its announced word count.
  static engine::Event<int, int> OnPoemRiddle;
  // A judged pick: right or wrong.
  static engine::Event<bool> OnPoemPickWord;
  static engine::Event<const minigame::poem::msg::SPoemRank&> OnPoemRank;
  // The player's own rank (below 1: unranked).
  static engine::Event<int> OnMyPoemRank;
  // The server's answer to the entering (SEnterPoem's result).
  static engine::Event<int> OnEnterPoem;

  static void Reset();
};
