#include "features/bag/BagModule.h"

#include "features/bag/BagPanel.h"
#include "features/bag/BagProvider.h"
#include "features/bag/EquipmentUpgradePanel.h"
#include "features/bag/ForgeManager.h"
#include "features/bag/ForgeMsg.h"
#include "features/bag/ForgePanel.h"
#include "features/bag/FormulaPanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace bag {

void RegisterMessages(Net::MessageRegistry& registry) {
  RegisterItemMessages(registry);
  forge::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<FormulaPanel>();
  registry.AddView<BagPanel>();
  registry.AddView<UpgradePanel>();
  registry.AddView<ForgePanel>();
}

void Install() {
  InstallItems();
}

void Init() {
  InitItems();
}

void ForgeManagerInit() {
  ForgeManager::Instance().Init();
}

void ClearRoleState() {
  ClearItemsRoleState();
}

}  // namespace bag
