#pragma once
// DreamPlayEvent: what DreamManager reports of a dream play to the dream mode's own panels (the
// level, shop, plot, dream and achievement panels), which join on show and leave on hide. The
// answers that other features hear (the start, the choices after a battle, the card and master
// level-ups) are hub/DreamEvent.h's.
//
// Main thread only.

#include "engine/Event.h"
#include "features/challenges/DreamModeMsg.h"

class DreamPlayEvent {
 public:
  // The new offers (or the refusal) of a refresh, after the manager stored them.
  static engine::Event<const dream::msg::SAgainFresh&> OnAgainFresh;
  // A war item's purchase (SBuyWarItem's result), after the bag and the shop changed.
  static engine::Event<int> OnBuyWarItem;
  // The answer to a resurrection (SDreamResurgence's result).
  static engine::Event<int> OnDreamResurgence;
  // What a level-up choice gave, after the play took it.
  static engine::Event<const dream::msg::SSelectFresh&> OnSelectFresh;
  static engine::Event<> OnSelectPlot;
  static engine::Event<> OnLeaveDream;
  // An achievement's reward, after the achievement left the list of those to claim.
  static engine::Event<const dream::msg::SDreamAchieveGetReward&> OnGetDreamAchieveReward;

  static void Reset();
};
