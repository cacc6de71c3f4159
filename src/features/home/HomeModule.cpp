/*
 * Passes the home feature's setup steps on to the code that does the work: message types to
 * msg::Register, two panels to the view registry, start and role reset to the one HomeMgr
 * instance.
 */
#include "features/home/HomeModule.h"

#include "features/home/HomeMgr.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomeProvider.h"
#include "features/home/RoomPanel.h"
#include "features/home/RoomProducePanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace home {

void RegisterMessages(Net::MessageRegistry& registry) {
  msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<RoomPanel>();
  registry.AddView<RoomProducePanel>();
}

void Install() {
  HomeProvider::Install();
}

void HomeMgrInit() {
  HomeMgr::Instance().Init();
}

void ClearRoleState() {
  HomeMgr::Instance().ClearRoleState();
}

}  // namespace home
