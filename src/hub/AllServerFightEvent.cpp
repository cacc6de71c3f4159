/*
 * Defines the tournament's cue event and enters its Reset() in the engine's resets under kApp.
 */
#include "hub/AllServerFightEvent.h"

engine::Event<int> AllServerFightEvent::OnPlayAudio{"AllServerFightEvent.OnPlayAudio"};

void AllServerFightEvent::Reset() {
  OnPlayAudio.Clear();
}

const engine::Resets::Entry kAllServerFightEventResetEntry{
    "AllServerFightEvent", engine::Resets::kApp, &AllServerFightEvent::Reset};
