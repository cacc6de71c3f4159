#include "login/LoginViews.h"

#include "login/GeneralPanel.h"
#include "login/GmConsole.h"
#include "login/SettingPanel.h"
#include "login/SimpleRewardPanel.h"
#include "ui/ViewRegistry.h"

namespace login {

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<SettingPanel>();
  registry.AddView<GmConsole>();
  registry.AddView<SimpleRewardPanel>();
  registry.AddView<GeneralPanel>();
}

}  // namespace login
