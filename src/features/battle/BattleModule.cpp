#include "features/battle/BattleModule.h"

#include "engine/NotAvailable.h"
#include "features/battle/BattleMsg.h"

namespace battle {

void RegisterMessages(Net::MessageRegistry& registry) {
  msg::Register(registry);
}

void BattleMgrInit() {
  engine::NotAvailable("BattleMgr.Init");
}

}  // namespace battle
