#include "features/bag/BagModule.h"

#include "features/bag/BagPanel.h"
#include "features/bag/BagProvider.h"
#include "features/bag/FormulaPanel.h"
#include "features/bag/JewelryForgeMgr.h"
#include "features/bag/RecycleMgr.h"
#include "features/bag/RecycleMsg.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace bag {

void RegisterMessages(Net::MessageRegistry& registry) {
  RegisterItemMessages(registry);
  recycle::msg::Register(registry);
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

void InitRecycle() {
  RecycleMgr::Instance().Init();
}

void InitJewelryForge() {
  JewelryForgeMgr::Instance().Init();
}

void ClearRoleState() {
  ClearItemsRoleState();
  RecycleMgr::Instance().ClearRoleState();
}

}  // namespace bag
