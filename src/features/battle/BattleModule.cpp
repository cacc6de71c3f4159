#include "features/battle/BattleModule.h"

#include "ui/ViewRegistry.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/BattlePanel.h"
#include "features/battle/BattleRecordPanel.h"
#include "features/battle/BattleResultPanel.h"
#include "features/battle/BloodyMsg.h"
#include "features/battle/BattleProvider.h"

namespace battle {

void RegisterMessages(Net::MessageRegistry& registry) {
  msg::Register(registry);
  bloody::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<BattlePanel>();
  registry.AddView<BattleResultPanel>();
  registry.AddView<BattleRecordPanel>();
}

void Install() {
  BattleProvider::Install();
}

void BattleMgrInit() {
  BattleMgr::Instance().Init();
}

}  // namespace battle
