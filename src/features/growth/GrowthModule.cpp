#include "features/growth/GrowthModule.h"

#include "features/growth/CombatComparePanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace growth {

void RegisterMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<OtherRoleCombatPanel>();
}

void Install() {}

void Init() {}

void ClearRoleState() {}

}  // namespace growth
