/*
 * Connects the navigation to the hub and to the view registry. Asking for its state, stopping it
 * and clearing it for a leaving role go through Find and so never create a controller. Requests to
 * start go to a NavigationWrapper made for that one call, whose NavData is handed back to the
 * caller.
 */
#include "features/navigation/NavigationModule.h"

#include <memory>

#include "features/navigation/AutoNavPanel.h"
#include "features/navigation/NavigationController.h"
#include "features/navigation/NavigationPanel.h"
#include "features/navigation/NavigationWrapper.h"
#include "hub/INavigation.h"
#include "ui/ViewRegistry.h"

namespace navigation {

namespace {

// The navigation's answers to the hub: the controller and the wrapper.
class NavigationProvider : public hub::INavigation {
 public:
  bool IsNavigating() override {
    NavigationController* c = NavigationController::Find();
    // Without a controller nothing has been started yet, so the answer is false.
    return c != nullptr && c->IsNavigating();
  }
  void Stop() override {
    if (NavigationController* c = NavigationController::Find()) c->Stop();
  }
  hub::NavData NavigateActivityNpc(int npcCfgId) override {
    // The wrapper is a temporary that ends with this statement, so it keeps nothing from one
    // request to the next.
    return NavigationWrapper().NavigateActivityNpc(npcCfgId);
  }
  hub::NavData NavigateActivity(int activityType) override {
    return NavigationWrapper().NavigateActivity(activityType);
  }
  hub::NavData NavigateTask(int taskCfgId) override {
    return NavigationWrapper().NavigateTask(taskCfgId);
  }
  hub::NavData NavigateSpot(int spotCfgId) override {
    return NavigationWrapper().NavigateSpot(spotCfgId);
  }
};

}  // namespace

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<NavigationPanel>();
  registry.AddView<AutoNavPanel>();
}

void Install() {
  hub::Hub::Install<hub::INavigation>(std::make_shared<NavigationProvider>(), "navigation");
}

void ClearRoleState() {
  if (NavigationController* c = NavigationController::Find()) c->ClearRoleState();
}

}  // namespace navigation
