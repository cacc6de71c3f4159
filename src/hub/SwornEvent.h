#pragma once
// SwornEvent: the sworn brotherhood's events that other features join, and the parameter with
// which the sworn panel opens the medal panel to pick the medal spent on a fresh sworn soul.
// They sit in the hub, below every feature, so that features meet here without including one
// another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class SwornEvent {
 public:
  // The answer to a fresh sworn soul (hub::Relations().RefreshSwornSoul): Success 0, NoBrother 1,
  // NoTeam 2, LessMember 3.
  static constexpr int Success = 0, NoBrother = 1, NoTeam = 2, LessMember = 3;
  static engine::Event<int> OnRefreshSwornSoul;

  static void Reset();
};

// The medal panel's parameter ("MedalPanel"): the level it opens at. Only RefreshSwornSoul (5)
// is asked by another panel.
struct ShowMedalParam {
  static constexpr int RefreshSwornSoul = 5;
  int menu = RefreshSwornSoul;
};
