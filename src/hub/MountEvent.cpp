/*
 * Defines the five mount events and registers their Reset under kApp. None carries a value: the
 * server's error codes 102, 103 and 11017 each have their own event, so listeners never compare
 * codes.
 */
#include "hub/MountEvent.h"

engine::Event<> MountEvent::OnSMountSystemTime{"MountEvent.OnSMountSystemTime"};
engine::Event<> MountEvent::OnSMountNoReward{"MountEvent.OnSMountNoReward"};
engine::Event<> MountEvent::OnSMountRewardTaken{"MountEvent.OnSMountRewardTaken"};
engine::Event<> MountEvent::OnSMountLeave{"MountEvent.OnSMountLeave"};
engine::Event<> MountEvent::OnOpenMountPanel{"MountEvent.OnOpenMountPanel"};

void MountEvent::Reset() {
  OnSMountSystemTime.Clear();
  OnSMountNoReward.Clear();
  OnSMountRewardTaken.Clear();
  OnSMountLeave.Clear();
  OnOpenMountPanel.Clear();
}

const engine::Resets::Entry kMountEventResetEntry{"MountEvent", engine::Resets::kApp,
                                                  &MountEvent::Reset};
