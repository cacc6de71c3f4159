/*
 * Defines the storage of the melody game's events and enters their common Reset with the engine's
 * resets. MelodyMgr raises them from its message handlers and MelodyPanel joins them.
 */
#include "features/minigames/map_games/MelodyEvent.h"

#include "engine/Resets.h"

engine::Event<> MelodyEvent::OnStartMelody{"MelodyEvent.OnStartMelody"};
engine::Event<int> MelodyEvent::OnMelodyPractice{"MelodyEvent.OnMelodyPractice"};
engine::Event<int, int, const drop::msg::TotalDropInfo&> MelodyEvent::OnFinishMelody{
    "MelodyEvent.OnFinishMelody"};
engine::Event<const minigame::melody::msg::SMelodyRank&> MelodyEvent::OnMelodyRank{
    "MelodyEvent.OnMelodyRank"};
engine::Event<int> MelodyEvent::OnMyMelodyRank{"MelodyEvent.OnMyMelodyRank"};
engine::Event<int> MelodyEvent::OnEnterMelody{"MelodyEvent.OnEnterMelody"};

// Clears event by event: one added to the class needs its own line here, or a reset passes it by.
void MelodyEvent::Reset() {
  OnStartMelody.Clear();
  OnMelodyPractice.Clear();
  OnFinishMelody.Clear();
  OnMelodyRank.Clear();
  OnMyMelodyRank.Clear();
  OnEnterMelody.Clear();
}

namespace {
const engine::Resets::Entry kMelodyEventResetEntry{"MelodyEvent", engine::Resets::kApp,
                                                   &MelodyEvent::Reset};
}
