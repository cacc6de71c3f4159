/*
 * Registers the melody message classes and keeps a practice's taps unique by time.
 */
#include "features/minigames/map_games/MelodyMsg.h"

#include "net/MessageRegistry.h"

namespace minigame::melody::msg {

// Taps (500, 0), (800, 1), (500, 1) leave (500, 1), (800, 1). The linear search keeps the order of
// first taps, which a sorted map would lose.
void CMelodyPractice::Put(std::int32_t time, std::int32_t action) {
  for (MelodyTap& tap : mapTime2Action)
    if (tap.time == time) {
      tap.action = action;
      return;
    }
  mapTime2Action.push_back({time, action});
}

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SMelody, SMelodyClosed, CEnterMelody, SEnterMelody, CLeaveMelody, SLeaveMelody,
                  CStartMelody, SStartMelody, CMelodyAction, CFinishMelody, SFinishMelody,
                  CMelodyPractice, SMelodyPractice, CMyMelodyRank, SMyMelodyRank, CMelodyRank,
                  SMelodyRank>();
}

}  // namespace minigame::melody::msg
