/*
 * Defines the guide player's seven announcements, each with its own name as a string, and enters
 * Reset in engine::Resets' kFeatures group.
 */
#include "features/tasks/GuidePlayerEvent.h"

engine::Event<int> GuidePlayerEvent::OnPhaseBeforeTips{"GuidePlayerEvent.OnPhaseBeforeTips"};
engine::Event<int> GuidePlayerEvent::OnPhaseAfterTips{"GuidePlayerEvent.OnPhaseAfterTips"};
engine::Event<int> GuidePlayerEvent::OnFinishGuidePhase{"GuidePlayerEvent.OnFinishGuidePhase"};
engine::Event<> GuidePlayerEvent::OnFinishGuide{"GuidePlayerEvent.OnFinishGuide"};
engine::Event<int> GuidePlayerEvent::OnDrop{"GuidePlayerEvent.OnDrop"};
engine::Event<> GuidePlayerEvent::OnStartWait{"GuidePlayerEvent.OnStartWait"};
engine::Event<> GuidePlayerEvent::OnGestureRefused{"GuidePlayerEvent.OnGestureRefused"};

// Empties each list of its listeners; the event objects stay usable. An event added to the struct
// needs its line here, or its listeners outlast a reset.
void GuidePlayerEvent::Reset() {
  OnPhaseBeforeTips.Clear();
  OnPhaseAfterTips.Clear();
  OnFinishGuidePhase.Clear();
  OnFinishGuide.Clear();
  OnDrop.Clear();
  OnStartWait.Clear();
  OnGestureRefused.Clear();
}

const engine::Resets::Entry kGuidePlayerEventResetEntry{
    "GuidePlayerEvent", engine::Resets::kFeatures, &GuidePlayerEvent::Reset};
