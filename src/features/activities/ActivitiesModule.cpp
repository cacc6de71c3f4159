#include "features/activities/ActivitiesModule.h"

#include "features/activities/ActivitiesProvider.h"
#include "features/activities/SpringMgr.h"
#include "features/activities/SpringMsg.h"
#include "net/MessageRegistry.h"

namespace activities {

void InstallActivities() {
  ActivitiesProvider::Install();
}

void RegisterSpringMessages(Net::MessageRegistry& registry) {
  spring::msg::Register(registry);
}

void SpringMgrInit() {
  SpringMgr::Instance().Init();
}

void ClearSpringState() {
  SpringMgr::Instance().ClearRoleState();
}

}  // namespace activities
