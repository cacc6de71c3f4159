/*
 * Defines the dream mode's static events and ties their clearing to the engine's reset list.
 */
#include "features/challenges/DreamPlayEvent.h"

#include "engine/Resets.h"

engine::Event<const dream::msg::SAgainFresh&> DreamPlayEvent::OnAgainFresh{
    "DreamPlayEvent.OnAgainFresh"};
engine::Event<int> DreamPlayEvent::OnBuyWarItem{"DreamPlayEvent.OnBuyWarItem"};
engine::Event<int> DreamPlayEvent::OnDreamResurgence{"DreamPlayEvent.OnDreamResurgence"};
engine::Event<const dream::msg::SSelectFresh&> DreamPlayEvent::OnSelectFresh{
    "DreamPlayEvent.OnSelectFresh"};
engine::Event<> DreamPlayEvent::OnSelectPlot{"DreamPlayEvent.OnSelectPlot"};
engine::Event<> DreamPlayEvent::OnLeaveDream{"DreamPlayEvent.OnLeaveDream"};
engine::Event<const dream::msg::SDreamAchieveGetReward&> DreamPlayEvent::OnGetDreamAchieveReward{
    "DreamPlayEvent.OnGetDreamAchieveReward"};

// Drops the listeners of every event in the class; an event added later needs its own line here,
// or its listeners outlive a reset.
void DreamPlayEvent::Reset() {
  OnAgainFresh.Clear();
  OnBuyWarItem.Clear();
  OnDreamResurgence.Clear();
  OnSelectFresh.Clear();
  OnSelectPlot.Clear();
  OnLeaveDream.Clear();
  OnGetDreamAchieveReward.Clear();
}

namespace {
// Constructing this object registers Reset for the kApp stage, so no other code has to call it. It
// stands after the events so that they are constructed first.
const engine::Resets::Entry kDreamPlayEventResetEntry{"DreamPlayEvent", engine::Resets::kApp,
                                                      &DreamPlayEvent::Reset};
}
