/*
 * Defines the couples tournament's audio cue event and names, in an application-level reset entry,
 * the function that empties it.
 */
#include "hub/SpouseFightEvent.h"

engine::Event<int> SpouseFightEvent::OnSpousePlayAudio{"SpouseFightEvent.OnSpousePlayAudio"};

void SpouseFightEvent::Reset() {
  OnSpousePlayAudio.Clear();
}

const engine::Resets::Entry kSpouseFightEventResetEntry{"SpouseFightEvent", engine::Resets::kApp,
                                                        &SpouseFightEvent::Reset};
