#include "features/growth/GrowthModule.h"

#include "features/growth/RolePanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace growth {

void RegisterMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<RolePanel>();
}

void Install() {}

void Init() {}

void ClearRoleState() {}

}  // namespace growth
