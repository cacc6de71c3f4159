#pragma once
// The world menus' module row: the main menu of the normal maps, the settings panel, the
// combat-power overview, the GM console, the base screen and the instance-map menu, registered
// by class name in the view registry so that other subsystems open them by name
// (ViewManager::ShowView("MainPanel"), ShowView("SettingPanel"), ShowView("GmConsole"),
// ShowView("InsMainPanel")).

namespace ui {
class ViewRegistry;
}

namespace world_menus {

void RegisterViews(ui::ViewRegistry& registry);

}  // namespace world_menus
