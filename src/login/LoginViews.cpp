/*
 * Adds the login panels to the view registry it is given; a new panel of this library needs its
 * own AddView line here.
 */
#include "login/LoginViews.h"

#include "login/AgreementPanel.h"
#include "login/LoginMethodPanel.h"
#include "login/LoginPanel.h"
#include "login/ReconnectPanel.h"
#include "ui/ViewRegistry.h"

namespace login {

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<ReconnectPanel>();
  registry.AddView<PreloginPanel>();
  registry.AddView<AgreeMentPanel>();
  registry.AddView<LoginPanel>();
}

}  // namespace login
