/*
 * Forwards the tournament's set-up and clean-up steps to the message registry, the view registry,
 * the hub provider and the single manager instance, keeping no state of its own.
 */
#include "features/tournament/TournamentModule.h"

#include "features/tournament/AllServerFightFOPPanel.h"
#include "features/tournament/AllServerFightMgr.h"
#include "features/tournament/AllServerFightMsg.h"
#include "features/tournament/AllServerFightPanel.h"
#include "features/tournament/TournamentProvider.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace tournament {

void RegisterMessages(Net::MessageRegistry& registry) {
  allserverfight::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<AllServerFightPanel>();
  registry.AddView<AllServerFightFOPPanel>();
}

void Install() {
  TournamentProvider::Install();
}

void AllServerFightMgrInit() {
  AllServerFightMgr::Instance().Init();
}

// Works on the same manager instance that AllServerFightMgrInit set up.
void ClearRoleState() {
  AllServerFightMgr::Instance().ClearRoleState();
}

}  // namespace tournament
