/*
 * Defines the contest's events, four carrying a reply's result and two carrying 64-bit ids of
 * fighting teams, with one Reset() for all, entered in the engine's resets.
 */
#include "hub/CannibalEvent.h"

engine::Event<int> CannibalEvent::OnLeavePrepare{"CannibalEvent.OnLeavePrepare"};
engine::Event<int> CannibalEvent::OnLeaveContest{"CannibalEvent.OnLeaveContest"};
engine::Event<int> CannibalEvent::OnInBattle{"CannibalEvent.OnInBattle"};
engine::Event<int> CannibalEvent::OnEnterPrepare{"CannibalEvent.OnEnterPrepare"};
// Both teams of a fight come in one event, while OnLeaveBattle names a single team.
engine::Event<std::int64_t, std::int64_t> CannibalEvent::OnEnterBattle{
    "CannibalEvent.OnEnterBattle"};
engine::Event<std::int64_t> CannibalEvent::OnLeaveBattle{"CannibalEvent.OnLeaveBattle"};

void CannibalEvent::Reset() {
  OnLeavePrepare.Clear();
  OnLeaveContest.Clear();
  OnInBattle.Clear();
  OnEnterPrepare.Clear();
  OnEnterBattle.Clear();
  OnLeaveBattle.Clear();
}

const engine::Resets::Entry kCannibalEventResetEntry{"CannibalEvent", engine::Resets::kApp,
                                                     &CannibalEvent::Reset};
