/*
 * Defines the buddy events and clears them all in one Reset(), entered in the engine's resets
 * under kApp so that joined panels and map features need not do it.
 */
#include "hub/BuddyEvent.h"

// The old id comes first: a first buddy with id 5 arrives as (0, 5), and putting it away as (5,
// 0).
engine::Event<int, int> BuddyEvent::OnBuddyChanged{"BuddyEvent.OnBuddyChanged"};
engine::Event<int, int, bool> BuddyEvent::OnAcupoint{"BuddyEvent.OnAcupoint"};
engine::Event<int> BuddyEvent::OnAcupoinTimesChanged{"BuddyEvent.OnAcupoinTimesChanged"};
engine::Event<> BuddyEvent::OnAddAcupointTimes{"BuddyEvent.OnAddAcupointTimes"};
engine::Event<int> BuddyEvent::OnUpgradeBuddyStar{"BuddyEvent.OnUpgradeBuddyStar"};
engine::Event<> BuddyEvent::OnSetFightBuddies{"BuddyEvent.OnSetFightBuddies"};
engine::Event<int> BuddyEvent::OnEnterAcupoint{"BuddyEvent.OnEnterAcupoint"};
engine::Event<int> BuddyEvent::OnBuddyWish{"BuddyEvent.OnBuddyWish"};
engine::Event<int> BuddyEvent::OnPreBuddyWish{"BuddyEvent.OnPreBuddyWish"};

void BuddyEvent::Reset() {
  OnBuddyChanged.Clear();
  OnAcupoint.Clear();
  OnAcupoinTimesChanged.Clear();
  OnAddAcupointTimes.Clear();
  OnUpgradeBuddyStar.Clear();
  OnSetFightBuddies.Clear();
  OnEnterAcupoint.Clear();
  OnBuddyWish.Clear();
  OnPreBuddyWish.Clear();
}

const engine::Resets::Entry kBuddyEventResetEntry{"BuddyEvent", engine::Resets::kApp,
                                                  &BuddyEvent::Reset};
