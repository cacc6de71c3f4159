// The panels of the login library, registered by class name in the view registry (the module
// row "login"), so that ViewManager::ShowView("SettingPanel") and ShowView("GmConsole") open
// them.
#pragma once

namespace ui {
class ViewRegistry;
}

namespace login {

void RegisterViews(ui::ViewRegistry& registry);

}  // namespace login
