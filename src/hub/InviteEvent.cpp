/*
 * Defines the invite campaign's two events and registers their common Reset under
 * engine::Resets::kApp. Neither event carries a value, so a raise tells listeners only that
 * something happened.
 */
#include "hub/InviteEvent.h"

engine::Event<> InviteEvent::onGetActivityInvite{"InviteEvent.onGetActivityInvite"};
engine::Event<> InviteEvent::onActivityInviteReceiveReward{
    "InviteEvent.onActivityInviteReceiveReward"};

void InviteEvent::Reset() {
  onGetActivityInvite.Clear();
  onActivityInviteReceiveReward.Clear();
}

const engine::Resets::Entry kInviteEventResetEntry{"InviteEvent", engine::Resets::kApp,
                                                   &InviteEvent::Reset};
