#include "features/tasks/TasksModule.h"

#include "engine/NotAvailable.h"
#include "features/tasks/GuideMgr.h"
#include "features/tasks/GuideMsg.h"
#include "features/tasks/GuidePanel.h"
#include "features/tasks/LogicTreeProvider.h"
#include "features/tasks/TaskMsg.h"
#include "ui/ViewRegistry.h"

namespace tasks {

void RegisterGuideMessages(Net::MessageRegistry& registry) {
  guide::msg::Register(registry);
}

void RegisterGuideViews(ui::ViewRegistry& registry) {
  registry.AddView<GuidePanel>();
}

void InstallGuide() {
  GuideMgr::Install();
}

void GuideMgrInit() {
  GuideMgr::Instance().Init();
}

void ClearGuideState() {
  GuideMgr::Instance().ClearRoleState();
}

void RegisterTaskMessages(Net::MessageRegistry& registry) {
  task::msg::Register(registry);
}

void InstallTaskMgr() {
  LogicTreeProvider::Install();
}

// The task model itself is not built yet.
void TaskMgrInit() {
  engine::NotAvailable("TaskMgr.Init");
}

}  // namespace tasks
