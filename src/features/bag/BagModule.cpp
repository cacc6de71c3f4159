#include "features/bag/BagModule.h"

#include "features/bag/BagPanel.h"
#include "features/bag/BagProvider.h"
#include "features/bag/FormulaPanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace bag {

void RegisterMessages(Net::MessageRegistry& registry) {
  RegisterItemMessages(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<FormulaPanel>();
  registry.AddView<BagPanel>();
}

void Install() {
  InstallItems();
}

void Init() {
  InitItems();
}

void ClearRoleState() {
  ClearItemsRoleState();
}

}  // namespace bag
