#pragma once
// DreamEvent: what the dream mode's panels join to come back after a dream-mode battle: the
// resurgence offer and the dream level (whether the play is at a skill level), which the battle
// result panel raises as it hides, and the answer to a dream play's start, which the NPC panel
// joins. They sit in the hub so that the features meet here without including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class DreamEvent {
 public:
  static engine::Event<> OnShowResurgence;
  static engine::Event<bool> OnShowDreamLevel;
  // A dream play's start was answered (dream.msg.SStartDream: result, the unfinished play).
  static engine::Event<int, int> OnStartDream;
  // The answers to a card branch's and a dream master's level-up (the result code), after the
  // new level is stored.
  static engine::Event<int> OnCardLevel;
  static engine::Event<int> OnZhougongUpLevel;

  static void Reset();
};
