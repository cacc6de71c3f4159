/*
 * Defines the sworn soul answer's event and lets an application-level reset empty its listener
 * list.
 */
#include "hub/SwornEvent.h"

engine::Event<int> SwornEvent::OnRefreshSwornSoul{"SwornEvent.OnRefreshSwornSoul"};

void SwornEvent::Reset() {
  OnRefreshSwornSoul.Clear();
}

const engine::Resets::Entry kSwornEventResetEntry{"SwornEvent", engine::Resets::kApp,
                                                  &SwornEvent::Reset};
