/*
 * Defines the guide's static events, each with its own name string, and clears them together
 * through one Reset that a static entry hands to engine::Resets.
 */
#include "features/tasks/GuideEvent.h"

engine::Event<int> GuideEvent::OnPhaseBeforeTips{"GuideEvent.OnPhaseBeforeTips"};
engine::Event<int> GuideEvent::OnPhaseAfterTips{"GuideEvent.OnPhaseAfterTips"};
engine::Event<int> GuideEvent::OnFinishGuidePhase{"GuideEvent.OnFinishGuidePhase"};
engine::Event<> GuideEvent::OnFinishGuide{"GuideEvent.OnFinishGuide"};
engine::Event<> GuideEvent::OnStartRestrainEvent{"GuideEvent.OnStartRestrainEvent"};
engine::Event<int> GuideEvent::OnDrop{"GuideEvent.OnDrop"};
engine::Event<> GuideEvent::OnStartWait{"GuideEvent.OnStartWait"};

// An event added to the struct needs its own Clear here, or a reset leaves it as it was.
void GuideEvent::Reset() {
  OnPhaseBeforeTips.Clear();
  OnPhaseAfterTips.Clear();
  OnFinishGuidePhase.Clear();
  OnFinishGuide.Clear();
  OnStartRestrainEvent.Clear();
  OnDrop.Clear();
  OnStartWait.Clear();
}

const engine::Resets::Entry kGuideEventResetEntry{"GuideEvent", engine::Resets::kFeatures,
                                                  &GuideEvent::Reset};
