#pragma once
// The login library's panels, registered by its module row so that the connection manager can
// open them by class name.

namespace ui {
class ViewRegistry;
}

namespace login {

void RegisterViews(ui::ViewRegistry& registry);

}  // namespace login
