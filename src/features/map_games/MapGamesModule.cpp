/*
 * Forwards the map games' message registration, start-up and role clearing to the melody and poem
 * managers, their message families and the hub provider. Each function makes one call and keeps no
 * state here; the managers are singletons, so repeated calls reach the same objects.
 */
#include "features/map_games/MapGamesModule.h"

#include "features/map_games/MelodyMgr.h"
#include "features/map_games/MelodyMsg.h"
#include "features/map_games/MinigamesProvider.h"
#include "features/map_games/PoemMgr.h"
#include "features/map_games/PoemMsg.h"
#include "net/MessageRegistry.h"

namespace mapgames {

void RegisterMelodyMessages(Net::MessageRegistry& registry) {
  minigame::melody::msg::Register(registry);
}

void InstallMinigames() {
  MinigamesProvider::Install();
}

void MelodyMgrInit() {
  MelodyMgr::Instance().Init();
}

void ClearMelodyState() {
  MelodyMgr::Instance().ClearRoleState();
}

void RegisterPoemMessages(Net::MessageRegistry& registry) {
  minigame::poem::msg::Register(registry);
}

void PoemMgrInit() {
  PoemMgr::Instance().Init();
}

void ClearPoemState() {
  PoemMgr::Instance().ClearRoleState();
}

}  // namespace mapgames
