#pragma once
// The navigation's row of the module table: its panel, its provider (hub::INavigation) and its
// per-role state. The controller itself is made on first use.

namespace ui {
class ViewRegistry;
}

namespace navigation {

void RegisterViews(ui::ViewRegistry& registry);
// Puts the navigation's answers into the hub.
void Install();
// A role that leaves takes its navigation with it.
void ClearRoleState();

}  // namespace navigation
