#include "login/LoginViews.h"

#include "login/AgreementPanel.h"
#include "login/GeneralPanel.h"
#include "login/GmConsole.h"
#include "login/HintPanel.h"
#include "login/LoginMethodPanel.h"
#include "login/LoginPanel.h"
#include "login/MainPanel.h"
#include "login/ReconnectPanel.h"
#include "login/SettingPanel.h"
#include "login/SimpleRewardPanel.h"
#include "ui/ViewRegistry.h"

namespace login {

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<ReconnectPanel>();
  registry.AddView<SettingPanel>();
  registry.AddView<GmConsole>();
  registry.AddView<MainPanel>();
  registry.AddView<HintPanel>();
  registry.AddView<SimpleRewardPanel>();
  registry.AddView<GeneralPanel>();
  registry.AddView<PreloginPanel>();
  registry.AddView<AgreeMentPanel>();
  registry.AddView<LoginPanel>();
}

}  // namespace login
