#include "hub/InviteEvent.h"

engine::Event<> InviteEvent::onGetActivityInvite{"InviteEvent.onGetActivityInvite"};

void InviteEvent::Reset() {
  onGetActivityInvite.Clear();
}

const engine::Resets::Entry kInviteEventResetEntry{"InviteEvent", engine::Resets::kApp,
                                                   &InviteEvent::Reset};
