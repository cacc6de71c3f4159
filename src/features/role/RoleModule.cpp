#include "features/role/RoleModule.h"

#include "features/role/RealNameMgr.h"
#include "features/role/RoleMgr.h"
#include "net/DreamMsg.h"
#include "net/GiftMsg.h"
#include "net/RoleMsg.h"
#include "net/VrenkinfoMsg.h"

namespace role {

void RegisterMessages(Net::MessageRegistry& registry) {
  role::msg::Register(registry);
  dream::msg::Register(registry);
  operation::gift::msg::Register(registry);
  vrenkinfo::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry&) {}

void ClearRoleState() {
  RoleMgr::Instance().ClearRoleState();
  RealNameMgr::Instance().ClearRoleState();
}

}  // namespace role
