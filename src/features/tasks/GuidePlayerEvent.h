#pragma once
// GuidePlayerEvent: what the guide player announces while it plays, for the guide screen, which
// speaks the tips of each phase and the reward. Its installations of the gesture restraints,
// which other features follow, are the hub's GuideEvent::OnStartRestrainEvent.

#include "engine/Event.h"
#include "engine/Resets.h"

struct GuidePlayerEvent {
  // A phase begins, before its before-tips (the phase id).
  static engine::Event<int> OnPhaseBeforeTips;
  // A phase's action is done, before its after-tips (the phase id).
  static engine::Event<int> OnPhaseAfterTips;
  // Joined by the guide screen; the player itself never raises these two.
  static engine::Event<int> OnFinishGuidePhase;
  static engine::Event<> OnFinishGuide;
  // After the last phase of a guide with a reward (the reward's dropMainCfgId).
  static engine::Event<int> OnDrop;
  // A phase waits for the panel in use to report its outcome (GuideController::Continue).
  static engine::Event<> OnStartWait;
  // A player's key raised a gesture the guide does not take (once per key).
  static engine::Event<> OnGestureRefused;

  static void Reset();
};
