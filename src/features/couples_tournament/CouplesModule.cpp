/*
 * Connects the couples tournament to the program by passing four calls on to its messages, its two
 * panels and the single SpouseFightMgr.
 */
#include "features/couples_tournament/CouplesModule.h"

#include "features/couples_tournament/SpouseFightFOPPanel.h"
#include "features/couples_tournament/SpouseFightMgr.h"
#include "features/couples_tournament/SpouseFightMsg.h"
#include "features/couples_tournament/SpouseFightPanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace couples {

void RegisterMessages(Net::MessageRegistry& registry) {
  spousefight::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<SpouseFightPanel>();
  registry.AddView<SpouseFightFOPPanel>();
}

void SpouseFightMgrInit() {
  SpouseFightMgr::Instance().Init();
}

// Empties the manager's role data but leaves its message handlers joined, so no new
// SpouseFightMgrInit is needed afterwards.
void ClearRoleState() {
  SpouseFightMgr::Instance().ClearRoleState();
}

}  // namespace couples
