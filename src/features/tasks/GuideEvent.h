#pragma once
// GuideEvent: what the guide player announces while it plays. The guide screen speaks the tips
// of each phase and the reward; the base screen follows the restraints of gestures.

#include "engine/Event.h"
#include "engine/Resets.h"

struct GuideEvent {
  // A phase begins, before its before-tips (the phase id).
  static inline engine::Event<int> OnPhaseBeforeTips{"GuideEvent.OnPhaseBeforeTips"};
  // A phase's action is done, before its after-tips (the phase id).
  static inline engine::Event<int> OnPhaseAfterTips{"GuideEvent.OnPhaseAfterTips"};
  // Joined by the guide screen; the player itself never raises these two.
  static inline engine::Event<int> OnFinishGuidePhase{"GuideEvent.OnFinishGuidePhase"};
  static inline engine::Event<> OnFinishGuide{"GuideEvent.OnFinishGuide"};
  // Each installation of the gesture sets.
  static inline engine::Event<> OnStartRestrainEvent{"GuideEvent.OnStartRestrainEvent"};
  // After the last phase of a guide with a reward (the reward's dropMainCfgId).
  static inline engine::Event<int> OnDrop{"GuideEvent.OnDrop"};
  // A phase waits for the panel in use to report its outcome (GuideController::Continue).
  static inline engine::Event<> OnStartWait{"GuideEvent.OnStartWait"};

  static void Reset() {
    OnPhaseBeforeTips.Clear();
    OnPhaseAfterTips.Clear();
    OnFinishGuidePhase.Clear();
    OnFinishGuide.Clear();
    OnStartRestrainEvent.Clear();
    OnDrop.Clear();
    OnStartWait.Clear();
  }
};

inline const engine::Resets::Entry kGuideEventResetEntry{"GuideEvent", engine::Resets::kFeatures,
                                                         &GuideEvent::Reset};
