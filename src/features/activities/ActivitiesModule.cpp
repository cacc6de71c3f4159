/*
 * Connects the activity, recall and hot-spring features to the program through free functions that
 * keep no state of their own. For each feature, separate functions pass on the message registry,
 * add its panels to the view registry and initialise its manager singletons. None of these
 * functions calls another, so the caller decides which run and in what order.
 */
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
#include "features/activities/ActivityManager.h"
#include "features/activities/ActivityMsg.h"
#include "features/activities/ActivityNoOpenPanel.h"
#include "features/activities/ActivityPanel.h"
#include "features/activities/FestivalPanel.h"
#include "features/activities/GetPanel.h"
#include "features/activities/InvitePanel.h"
#include "features/activities/InvitePanelManager.h"
#include "features/activities/TreasureHuntMgr.h"
#include "features/activities/TreasureHuntPanel.h"
#include "ui/ViewRegistry.h"

namespace activities {

// Covers the activity messages alone; recall and spring messages have their own functions, which
// must be called as well.
void RegisterMessages(Net::MessageRegistry& registry) {
  activity::msg::Register(registry);
}

// Also takes in the treasure hunt, invite and festival panels, which have no view function of
// their own.
void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<ActivityPanel>();
  registry.AddView<ActivityNoOpenPanel>();
  registry.AddView<FestivalPanel>();
  registry.AddView<TreasureHuntPanel>();
  registry.AddView<InvitePanel>();
  registry.AddView<GetPanel>();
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

// Takes no registry and is not reached from the other functions here, so the provider needs this
// separate call.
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

// Acts on the same singleton as RecallMgrInit, but clears role state without running Init again.
void ClearRecallState() {
  RecallMgr::Instance().ClearRoleState();
}

void RegisterSpringMessages(Net::MessageRegistry& registry) {
  spring::msg::Register(registry);
}

// Views are added by type, so a new spring panel needs a line here and its header included above.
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
