/*
 * Defines the spouse reminder event and lets an application-level reset empty its listener list.
 */
#include "hub/SpouseEvent.h"

engine::Event<int> SpouseEvent::OnRemind{"SpouseEvent.OnRemind"};

void SpouseEvent::Reset() {
  OnRemind.Clear();
}

const engine::Resets::Entry kSpouseEventResetEntry{"SpouseEvent", engine::Resets::kApp,
                                                   &SpouseEvent::Reset};
