#include "features/growth/GrowthModule.h"

#include "features/growth/FreedomPanel.h"
#include "features/growth/VeinMgr.h"
#include "features/growth/VeinMsg.h"
#include "features/growth/CombatComparePanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace growth {

void RegisterMessages(Net::MessageRegistry& registry) {
  vein::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<FreedomPanel>();
  registry.AddView<OtherRoleCombatPanel>();
}

void Install() {
  VeinMgr::Instance().Install();
}

void Init() {
  VeinMgr::Instance().Init();
}

void ClearRoleState() {
  VeinMgr::Instance().ClearRoleState();
}

}  // namespace growth
