#include "features/growth/GrowthModule.h"

#include "features/growth/AchieveFinishedPanel.h"
#include "features/growth/AchieveMgr.h"
#include "features/growth/AchieveMsg.h"
#include "features/growth/AchievePanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace growth {

void RegisterMessages(Net::MessageRegistry& registry) {
  achieve::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<AchievePanel>();
  registry.AddView<AchieveFinishedPanel>();
}

void Install() {}

void Init() {
  AchieveMgr::Instance().Init();
}

void ClearRoleState() {
  AchieveMgr::Instance().ClearRoleState();
}

}  // namespace growth
