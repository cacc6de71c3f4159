#pragma once
// MinigamesProvider: the map games' answers in the hub (hub::IMinigames), read from the melody
// and the poem managers.

#include "hub/IMinigames.h"

namespace mapgames {

class MinigamesProvider : public hub::IMinigames {
 public:
  // Installs it as the hub's map games, by the MelodyMgr row.
  static void Install();

  float MelodyProgress() override;
  float PoemProgress() override;
  bool CanEnterMelody() override;
  bool CanEnterPoem() override;
};

}  // namespace mapgames
