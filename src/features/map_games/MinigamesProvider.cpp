/*
 * Answers the hub's questions about the melody and poem games by asking the manager singletons at
 * each call, so no answer is cached here.
 */
#include "features/map_games/MinigamesProvider.h"

#include <memory>

#include "features/map_games/MelodyMgr.h"
#include "features/map_games/PoemMgr.h"

namespace mapgames {

void MinigamesProvider::Install() {
  hub::Hub::Install<hub::IMinigames>(std::make_shared<MinigamesProvider>(),
                                     hub::IMinigames::kAnsweredBy);
}

// The cast fits the manager's value to the float the hub interface declares.
float MinigamesProvider::MelodyProgress() {
  return static_cast<float>(MelodyMgr::Instance().Progress());
}

float MinigamesProvider::PoemProgress() {
  return static_cast<float>(PoemMgr::Instance().Progress());
}

bool MinigamesProvider::CanEnterMelody() {
  return MelodyMgr::Instance().CanEnterMelody();
}

bool MinigamesProvider::CanEnterPoem() {
  return PoemMgr::Instance().CanEnterPoem();
}

}  // namespace mapgames
