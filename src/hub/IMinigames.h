#pragma once
// IMinigames: what the map games answer: today's progress of the melody and the poem games and
// whether the player may go onto their maps from here.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IMinigames {
 public:
  static constexpr const char* kProvider = "Minigames";
  static constexpr const char* kAnsweredBy = "map_games";
  virtual ~IMinigames() = default;

  // Today's progress of the games (MelodyMgr.Progress, PoemMgr.Progress): below 1 while the
  // game has not been played today. Played until they answer.
  virtual float MelodyProgress() { return 1; }
  virtual float PoemProgress() { return 1; }
  // Whether the game's panel may open from an NPC; a refusal is spoken by the game.
  virtual bool CanEnterMelody() {
    engine::NotAvailable("MelodyMgr.CanEnterMelody");
    return false;
  }
  virtual bool CanEnterPoem() {
    engine::NotAvailable("PoemMgr.CanEnterPoem");
    return false;
  }
};

// The installed provider, or the defaults above.
inline IMinigames& Minigames() {
  return Hub::Get<IMinigames>();
}

}  // namespace hub
