#include "features/world/WorldModule.h"

#include "features/world/NpcMgr.h"
#include "features/world/NpcMsg.h"

namespace world {

void RegisterMessages(Net::MessageRegistry& registry) {
  npc::msg::Register(registry);
}

void NpcMgrInit() {
  NpcMgr::Instance().Init();
}

void ClearRoleState() {
  NpcMgr::Instance().ClearRoleState();
}

}  // namespace world
