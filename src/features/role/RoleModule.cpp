/*
 * Plugs the role features into the application: message families and panels are handed to the
 * registries passed in, while managers are started and cleared through their singletons. Starting
 * is split in two, so Init alone leaves PasswordMgr without its Init call.
 */
#include "features/role/RoleModule.h"

#include "features/role/LevelUpPanel.h"
#include "features/role/PasswordMgr.h"
#include "features/role/PasswordMsg.h"
#include "features/role/PasswordPanel.h"
#include "features/role/RealNameMgr.h"
#include "features/role/RoleHostAnswers.h"
#include "features/role/RoleMgr.h"
#include "features/role/SchoolPanels.h"
#include "features/role/VrenkInfoPanel.h"
#include "net/DreamMsg.h"
#include "net/GiftMsg.h"
#include "net/RoleMsg.h"
#include "net/VrenkinfoMsg.h"
#include "ui/ViewRegistry.h"

namespace role {

void RegisterMessages(Net::MessageRegistry& registry) {
  role::msg::Register(registry);
  dream::msg::Register(registry);
  operation::gift::msg::Register(registry);
  vrenkinfo::msg::Register(registry);
  password::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& views) {
  views.AddView<PasswordPanel>();
  views.AddView<SelectMenpaiPanel>();
  views.AddView<MenPaiLevelPanel>();
  views.AddView<LevelUpPanel>();
  views.AddView<VrenkInfoPanel>();
}

void Init() {
  RoleMgr::Instance().Init();
  JoinRoleHostAnswers();
}

void PasswordInit() {
  PasswordMgr::Instance().Init();
}

// RealNameMgr is cleared here although neither start function touches it. Another manager that
// keeps data per role needs its own line, or the next role would inherit that data.
void ClearRoleState() {
  RoleMgr::Instance().ClearRoleState();
  RealNameMgr::Instance().ClearRoleState();
  PasswordMgr::Instance().ClearRoleState();
}

}  // namespace role
