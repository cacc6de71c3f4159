/*
 * Passes each call of the module table on to the class that does the work, and keeps no state of
 * its own. The managers are reached through Instance(), so a row's Init and Clear functions act on
 * the same object. Init starts it, and Clear drops only what belongs to a role, leaving the object
 * in place for the next one.
 */
#include "features/buddies/BuddiesModule.h"

#include "features/buddies/BuddiesProvider.h"
#include "features/buddies/BuddyMgr.h"
#include "features/buddies/BuddyMsg.h"
#include "features/buddies/BuddyPanel.h"
#include "features/buddies/BuddyThroghHole.h"
#include "features/buddies/BuddyTowerMgr.h"
#include "features/buddies/BuddyTowerMsg.h"
#include "features/buddies/BuddyTowerPanel.h"
#include "features/buddies/TavernManager.h"
#include "features/buddies/TavernPanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace buddies {

// --- Buddies ---------------------------------------------------------------------------------

void RegisterBuddyMessages(Net::MessageRegistry& registry) {
  buddy::msg::Register(registry);
}

void RegisterBuddyViews(ui::ViewRegistry& registry) {
  registry.AddView<BuddyPanel>();
}

void InstallBuddies() {
  // Besides the provider itself, this registers the callbacks that the role's combat list reads.
  BuddiesProvider::Install();
}

void BuddyMgrInit() {
  BuddyMgr::Instance().Init();
}

void ClearBuddyState() {
  BuddyMgr::Instance().ClearRoleState();
}

// --- The tavern ------------------------------------------------------------------------------

void RegisterTavernViews(ui::ViewRegistry& registry) {
  registry.AddView<TavernPanel>();
  // BuddyThroghHole is added here with the tavern's panel, so RegisterBuddyViews alone does not
  // make it available.
  registry.AddView<BuddyThroghHole>();
}

void TavernManagerInit() {
  TavernManager::Instance().Init();
}

void ClearTavernState() {
  TavernManager::Instance().ClearRoleState();
}

// --- The buddy tower -------------------------------------------------------------------------

void RegisterBuddyTowerMessages(Net::MessageRegistry& registry) {
  buddytower::msg::Register(registry);
}

void RegisterBuddyTowerViews(ui::ViewRegistry& registry) {
  registry.AddView<BuddyTowerPanel>();
}

void BuddyTowerMgrInit() {
  BuddyTowerMgr::Instance().Init();
}

void ClearBuddyTowerState() {
  BuddyTowerMgr::Instance().ClearRoleState();
}

}  // namespace buddies
