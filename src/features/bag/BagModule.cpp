/*
 * Gathers the bag's start-up hooks into free functions, so that its managers and panels are
 * reached through a few calls. The registration functions fill the registry handed in, the
 * recycle, jewelry and forge managers each start through a function of their own so that a caller
 * can order them, and the role reset is passed on to the parts that keep role data.
 */
#include "features/bag/BagModule.h"

#include "features/bag/BagPanel.h"
#include "features/bag/BagProvider.h"
#include "features/bag/EquipPanel.h"
#include "features/bag/EquipmentUpgradePanel.h"
#include "features/bag/ForgeManager.h"
#include "features/bag/ForgeMsg.h"
#include "features/bag/ForgePanel.h"
#include "features/bag/FormulaPanel.h"
#include "features/bag/JewelryForgeMgr.h"
#include "features/bag/JewelryForgePanel.h"
#include "features/bag/JewelryIntensityPanel.h"
#include "features/bag/JewelryMgr.h"
#include "features/bag/JewelryMsg.h"
#include "features/bag/RecycleMgr.h"
#include "features/bag/RecycleMsg.h"
#include "features/bag/JewelryPanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace bag {

void RegisterMessages(Net::MessageRegistry& registry) {
  RegisterItemMessages(registry);
  recycle::msg::Register(registry);
  jewelry::msg::Register(registry);
  forge::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<FormulaPanel>();
  registry.AddView<BagPanel>();
  registry.AddView<JewelryIntensityPanel>();
  registry.AddView<JewelryForgePanel>();
  registry.AddView<JewelryPanel>();
  registry.AddView<UpgradePanel>();
  registry.AddView<ForgePanel>();
  registry.AddView<EquipPanel>();
}

void Install() {
  InstallItems();
  InstallJewelry();
}

void Init() {
  InitItems();
}

void RecycleMgrInit() {
  RecycleMgr::Instance().Init();
}

void JewelryForgeMgrInit() {
  JewelryForgeMgr::Instance().Init();
}

void JewelryMgrInit() {
  JewelryMgr::Instance().Init();
}

void ForgeManagerInit() {
  ForgeManager::Instance().Init();
}

// Each call drops one part's data. A manager that begins to keep per-role data needs its call
// here, or the next role would start with it.
void ClearRoleState() {
  ClearItemsRoleState();
  RecycleMgr::Instance().ClearRoleState();
  JewelryMgr::Instance().ClearRoleState();
}

}  // namespace bag
