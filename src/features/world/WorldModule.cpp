/*
 * Forwards each module-level call to the map, NPC and spot managers, which hold the actual state.
 * Nothing is kept here, so every function works on the shared manager instances.
 */
#include "features/world/WorldModule.h"

#include "engine/SceneObject.h"  // MapMgr.h reads the role body
#include "features/world/MapMgr.h"
#include "features/world/NpcMgr.h"
#include "features/world/NpcMsg.h"
#include "features/world/SpotBattlePanel.h"
#include "features/world/SpotMgr.h"
#include "features/world/SpotMsg.h"
#include "ui/ViewRegistry.h"

namespace world {

void RegisterMessages(Net::MessageRegistry& registry) {
  npc::msg::Register(registry);
  spot::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& views) {
  views.AddView<SpotBattlePanel>();
}

// Only the map and spot managers install anything; the NPC manager is set up through NpcMgrInit
// alone.
void Install() {
  MapMgr::Install();
  SpotMgr::Install();
}

void NpcMgrInit() {
  NpcMgr::Instance().Init();
}

void SpotMgrInit() {
  SpotMgr::Instance().Init();
}

void ClearRoleState() {
  NpcMgr::Instance().ClearRoleState();
  SpotMgr::Instance().ClearRoleState();
}

}  // namespace world
