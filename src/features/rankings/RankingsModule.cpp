/*
 * Forwards each module-level step to the ranking managers, the message families, the views and the
 * hub provider, and keeps no state of its own. Clearing the role state does not undo Init for
 * SingleRankManager: its message handlers stay joined for the next session.
 */
#include "features/rankings/RankingsModule.h"

#include "features/rankings/RankManager.h"
#include "features/rankings/RankPanel.h"
#include "features/rankings/RankingsProvider.h"
#include "features/rankings/SingleRankManager.h"
#include "features/rankings/SingleRankMsg.h"
#include "features/rankings/SingleRankPanel.h"
#include "net/MessageRegistry.h"
#include "net/RankMsg.h"
#include "ui/ViewRegistry.h"

namespace rankings {

void RegisterMessages(Net::MessageRegistry& registry) {
  rank::msg::Register(registry);
  operation::singlerank::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<RankPanel>();
  registry.AddView<SingleRankPanel>();
}

void Install() {
  RankingsProvider::Install();
}

void Init() {
  RankManager::Instance().Init();
  SingleRankManager::Instance().Init();
}

void ClearRoleState() {
  RankManager::Instance().ClearRoleState();
  SingleRankManager::Instance().ClearRoleState();
}

}  // namespace rankings
