#include "features/battle/BattleModule.h"

#include "engine/NotAvailable.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/BattleProvider.h"

namespace battle {

void RegisterMessages(Net::MessageRegistry& registry) {
  msg::Register(registry);
}

void Install() {
  BattleProvider::Install();
}

void BattleMgrInit() {
  engine::NotAvailable("BattleMgr.Init");
}

}  // namespace battle
