/*
 * Plugs the growth feature into the program: each function forwards to the two message families,
 * the view registry or the role managers and keeps no state of its own. Achievements have a
 * manager that takes part in Init and ClearRoleState but not in Install, which concerns the veins
 * alone.
 */
#include "features/growth/GrowthModule.h"

#include "features/growth/AchieveFinishedPanel.h"
#include "features/growth/AchieveMgr.h"
#include "features/growth/AchieveMsg.h"
#include "features/growth/AchievePanel.h"
#include "features/growth/CombatComparePanel.h"
#include "features/growth/FreedomPanel.h"
#include "features/growth/RolePanel.h"
#include "features/growth/VeinMgr.h"
#include "features/growth/VeinMsg.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace growth {

void RegisterMessages(Net::MessageRegistry& registry) {
  vein::msg::Register(registry);
  achieve::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<FreedomPanel>();
  registry.AddView<OtherRoleCombatPanel>();
  registry.AddView<AchievePanel>();
  registry.AddView<AchieveFinishedPanel>();
  registry.AddView<RolePanel>();
}

void Install() {
  VeinMgr::Instance().Install();
}

void Init() {
  VeinMgr::Instance().Init();
  AchieveMgr::Instance().Init();
}

void ClearRoleState() {
  // Both managers are singletons that outlive a role.
  VeinMgr::Instance().ClearRoleState();
  AchieveMgr::Instance().ClearRoleState();
}

}  // namespace growth
