#include "features/minigames/map_games/MapGamesModule.h"

#include "features/minigames/map_games/MelodyMgr.h"
#include "features/minigames/map_games/MelodyMsg.h"
#include "features/minigames/map_games/PoemMgr.h"
#include "features/minigames/map_games/PoemMsg.h"
#include "net/MessageRegistry.h"

namespace minigames {

void RegisterMelodyMessages(Net::MessageRegistry& registry) {
  minigame::melody::msg::Register(registry);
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

}  // namespace minigames
