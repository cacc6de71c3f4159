#pragma once
// GuideEvent: what the guide player announces while it plays. The guide screen speaks the tips
// of each phase and the reward; the base screen follows the restraints of gestures.

#include "engine/Event.h"
#include "engine/Resets.h"

struct GuideEvent {
  // A phase begins, before its before-tips (the phase id).
  static engine::Event<int> OnPhaseBeforeTips;
  // A phase's action is done, before its after-tips (the phase id).
  static engine::Event<int> OnPhaseAfterTips;
  // Joined by the guide screen; the player itself never raises these two.
  static engine::Event<int> OnFinishGuidePhase;
  static engine::Event<> OnFinishGuide;
  // Each installation of the gesture sets.
  static engine::Event<> OnStartRestrainEvent;
  // After the last phase of a guide with a reward (the reward's dropMainCfgId).
  static engine::Event<int> OnDrop;
  // A phase waits for the panel in use to report its outcome (GuideController::Continue).
  static engine::Event<> OnStartWait;

  static void Reset();
};
