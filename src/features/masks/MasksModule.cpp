#include "features/masks/MasksModule.h"

#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace masks {

void RegisterMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterViews(ui::ViewRegistry& /*registry*/) {}

void Install() {}

void Init() {}

void ClearRoleState() {}

}  // namespace masks
