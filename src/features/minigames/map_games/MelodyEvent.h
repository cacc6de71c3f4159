#pragma once
// MelodyEvent: what the melody game's manager reports, heard by the melody panel (which joins on
// show and leaves on hide). Main thread only.

#include "engine/Event.h"
#include "features/minigames/map_games/MelodyMsg.h"

class MelodyEvent {
 public:
  static engine::Event<> OnStartMelody;
  // The practice's score.
  static engine::Event<int> OnMelodyPractice;
  // score, rank, reward of the scored play.
  static engine::Event<int, int, const drop::msg::TotalDropInfo&> OnFinishMelody;
  static engine::Event<const minigame::melody::msg::SMelodyRank&> OnMelodyRank;
  // The player's own rank (below 1: unranked).
  static engine::Event<int> OnMyMelodyRank;
  // The server's answer to the entering (SEnterMelody's result).
  static engine::Event<int> OnEnterMelody;

  static void Reset();
};
