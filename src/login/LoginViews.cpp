#include "login/LoginViews.h"

#include "login/ReconnectPanel.h"
#include "ui/ViewRegistry.h"

namespace login {

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<ReconnectPanel>();
}

}  // namespace login
