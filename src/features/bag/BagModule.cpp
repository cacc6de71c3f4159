#include "features/bag/BagModule.h"

#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace bag {

void RegisterMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterViews(ui::ViewRegistry& /*registry*/) {}

void Install() {}

void Init() {}

void ClearRoleState() {}

}  // namespace bag
