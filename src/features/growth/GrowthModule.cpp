#include "features/growth/GrowthModule.h"

#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace growth {

void RegisterMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterViews(ui::ViewRegistry& /*registry*/) {}

void Install() {}

void Init() {}

void ClearRoleState() {}

}  // namespace growth
