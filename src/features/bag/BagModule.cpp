#include "features/bag/BagModule.h"

#include "features/bag/BagPanel.h"
#include "features/bag/BagProvider.h"
#include "features/bag/EquipmentUpgradePanel.h"
#include "features/bag/ForgeManager.h"
#include "features/bag/ForgeMsg.h"
#include "features/bag/FormulaPanel.h"
#include "features/bag/JewelryIntensityPanel.h"
#include "features/bag/JewelryMgr.h"
#include "features/bag/JewelryMsg.h"
#include "features/bag/JewelryPanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace bag {

void RegisterMessages(Net::MessageRegistry& registry) {
  RegisterItemMessages(registry);
  jewelry::msg::Register(registry);
  forge::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<FormulaPanel>();
  registry.AddView<BagPanel>();
  registry.AddView<JewelryIntensityPanel>();
  registry.AddView<JewelryPanel>();
  registry.AddView<UpgradePanel>();
}

void Install() {
  InstallItems();
  InstallJewelry();
}

void Init() {
  InitItems();
}

void JewelryMgrInit() {
  JewelryMgr::Instance().Init();
}

void ForgeManagerInit() {
  ForgeManager::Instance().Init();
}

void ClearRoleState() {
  ClearItemsRoleState();
  JewelryMgr::Instance().ClearRoleState();
}

}  // namespace bag
