/*
 * Connects the battle and formation code to the rest of the program through free functions that
 * keep no state and forward to the message families, the view registry, the provider and the two
 * manager singletons.
 */
#include "features/battle/BattleModule.h"

#include "features/battle/BattleMgr.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/BattlePanel.h"
#include "features/battle/BattleProvider.h"
#include "features/battle/BattleRecordPanel.h"
#include "features/battle/BattleResultPanel.h"
#include "features/battle/ZhenFaMgr.h"
#include "features/battle/ZhenFaMsg.h"
#include "features/battle/ZhenFaPanel.h"
#include "ui/ViewRegistry.h"

namespace battle {

void RegisterMessages(Net::MessageRegistry& registry) {
  msg::Register(registry);
  zhenfa::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<BattlePanel>();
  registry.AddView<BattleResultPanel>();
  registry.AddView<BattleRecordPanel>();
  registry.AddView<ZhenFaPanel>();
}

void Install() {
  BattleProvider::Install();
}

void BattleMgrInit() {
  BattleMgr::Instance().Init();
  ZhenFaMgr::Instance().Init();
}

// Only the formation manager is cleared here; BattleMgr is not touched, so its state outlives this
// call.
void ClearRoleState() {
  ZhenFaMgr::Instance().ClearRoleState();
}

}  // namespace battle
