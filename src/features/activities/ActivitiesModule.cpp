#include "features/activities/ActivitiesModule.h"

#include "features/activities/ActivitiesProvider.h"
#include "features/activities/ActivityManager.h"
#include "features/activities/ActivityMsg.h"
#include "features/activities/ActivityNoOpenPanel.h"
#include "features/activities/ActivityPanel.h"
#include "features/activities/FestivalPanel.h"
#include "features/activities/InvitePanelManager.h"
#include "features/activities/TreasureHuntMgr.h"
#include "ui/ViewRegistry.h"

namespace activities {

void RegisterMessages(Net::MessageRegistry& registry) {
  activity::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<ActivityPanel>();
  registry.AddView<ActivityNoOpenPanel>();
  registry.AddView<FestivalPanel>();
}

void ActivityManagerInit() {
  ActivityManager::Instance().Init();
}

void TreasureHuntMgrInit() {
  TreasureHuntMgr::Instance().Init();
}

void InvitePanelManagerInit() {
  InvitePanelManager::Instance().Init();
}

void InstallActivities() {
  ActivitiesProvider::Install();
}

}  // namespace activities
