#pragma once
// The login library's panels, registered by class name in the view registry (the module row
// "login"), so that the connection manager and others open them by name:
// ViewManager::ShowView("ReconnectPanel"), ShowView("LoginPanel").

namespace ui {
class ViewRegistry;
}

namespace login {

void RegisterViews(ui::ViewRegistry& registry);

}  // namespace login
