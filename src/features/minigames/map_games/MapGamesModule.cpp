/*
 * Forwards the calls of the module table for the melody and poem games to their message families,
 * view registry and manager singletons. It holds no state of its own.
 */
#include "features/minigames/map_games/MapGamesModule.h"

#include "features/minigames/map_games/MelodyMgr.h"
#include "features/minigames/map_games/MelodyMsg.h"
#include "features/minigames/map_games/MelodyPanel.h"
#include "features/minigames/map_games/PoemMgr.h"
#include "features/minigames/map_games/PoemMsg.h"
#include "features/minigames/map_games/PoemPanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace minigames {

void RegisterMelodyMessages(Net::MessageRegistry& registry) {
  minigame::melody::msg::Register(registry);
}

void RegisterMelodyViews(ui::ViewRegistry& registry) {
  registry.AddView<MelodyPanel>();
}

void MelodyMgrInit() {
  MelodyMgr::Instance().Init();
}

// MelodyMgr::ClearRoleState keeps the handlers that Init joined, so the next role's messages still
// arrive without a second MelodyMgrInit.
void ClearMelodyState() {
  MelodyMgr::Instance().ClearRoleState();
}

void RegisterPoemMessages(Net::MessageRegistry& registry) {
  minigame::poem::msg::Register(registry);
}

void RegisterPoemViews(ui::ViewRegistry& registry) {
  registry.AddView<PoemPanel>();
}

void PoemMgrInit() {
  PoemMgr::Instance().Init();
}

void ClearPoemState() {
  PoemMgr::Instance().ClearRoleState();
}

}  // namespace minigames
