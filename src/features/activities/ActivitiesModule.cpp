#include "features/activities/ActivitiesModule.h"

#include "features/activities/ActivitiesProvider.h"
#include "features/activities/HotSpringChatPanel.h"
#include "features/activities/HotSpringPanel.h"
#include "features/activities/HotSpringRoleListPanel.h"
#include "features/activities/RecallMgr.h"
#include "features/activities/RecallMsg.h"
#include "features/activities/RecallPanel.h"
#include "features/activities/SpringInterPanel.h"
#include "features/activities/SpringMgr.h"
#include "features/activities/SpringMsg.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace activities {

void InstallActivities() {
  ActivitiesProvider::Install();
}

void RegisterRecallMessages(Net::MessageRegistry& registry) {
  recall::msg::Register(registry);
}

void RegisterRecallViews(ui::ViewRegistry& registry) {
  registry.AddView<RecallPanel>();
}

void RecallMgrInit() {
  RecallMgr::Instance().Init();
}

void ClearRecallState() {
  RecallMgr::Instance().ClearRoleState();
}

void RegisterSpringMessages(Net::MessageRegistry& registry) {
  spring::msg::Register(registry);
}

void RegisterSpringViews(ui::ViewRegistry& registry) {
  registry.AddView<SpringInterPanel>();
  registry.AddView<HotSpringChatPanel>();
  registry.AddView<HotSpringRoleListPanel>();
  registry.AddView<HotSpringPanel>();
}

void SpringMgrInit() {
  SpringMgr::Instance().Init();
}

void ClearSpringState() {
  SpringMgr::Instance().ClearRoleState();
}

}  // namespace activities
