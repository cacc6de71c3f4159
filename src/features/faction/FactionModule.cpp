/*
 * Gives the module table plain functions that forward to the faction's classes, so that its header
 * needs only forward declarations of the two registries. Registration works on the registry passed
 * in, while start and clearing go to the single instance of each manager. The faction and the
 * station's activities are kept apart, each with its own messages, panel and manager.
 */
#include "features/faction/FactionModule.h"

#include "features/faction/DrinkAnswerPanel.h"
#include "features/faction/FactionActivityManager.h"
#include "features/faction/FactionActivityMsg.h"
#include "features/faction/FactionManager.h"
#include "features/faction/FactionMsg.h"
#include "features/faction/FactionPanel.h"
#include "features/faction/FactionProvider.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace faction {

// --- The faction -----------------------------------------------------------------------------

void RegisterFactionMessages(Net::MessageRegistry& registry) {
  faction::msg::Register(registry);
}

void RegisterFactionViews(ui::ViewRegistry& registry) {
  registry.AddView<FactionPanel>();
}

void InstallFaction() {
  FactionProvider::Install();
}

void FactionManagerInit() {
  FactionManager::Instance().Init();
}

// Clears the role's state only: the manager's handlers stay joined and the list of all factions is
// kept.
void ClearFactionState() {
  FactionManager::Instance().ClearRoleState();
}

// --- The station's activities ----------------------------------------------------------------

void RegisterFactionActivityMessages(Net::MessageRegistry& registry) {
  factionactivity::msg::Register(registry);
}

void RegisterFactionActivityViews(ui::ViewRegistry& registry) {
  registry.AddView<DrinkAnswerPanel>();
}

void FactionActivityManagerInit() {
  FactionActivityManager::Instance().Init();
}

void ClearFactionActivityState() {
  FactionActivityManager::Instance().ClearRoleState();
}

}  // namespace faction
