#include "features/tasks/TasksModule.h"

#include "features/tasks/GuideMgr.h"
#include "features/tasks/GuideMsg.h"
#include "features/tasks/GuidePanel.h"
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

}  // namespace tasks
