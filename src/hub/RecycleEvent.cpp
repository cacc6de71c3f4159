/*
 * Defines the recycling event, whose text is declared as a std::string by value, and its reset.
 */
#include "hub/RecycleEvent.h"

engine::Event<int, std::string> RecycleEvent::OnRecycle{"RecycleEvent.OnRecycle"};

void RecycleEvent::Reset() {
  OnRecycle.Clear();
}

const engine::Resets::Entry kRecycleEventResetEntry{"RecycleEvent", engine::Resets::kApp,
                                                    &RecycleEvent::Reset};
