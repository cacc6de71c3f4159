#include "features/world_menus/WorldMenusModule.h"

#include "features/world_menus/GeneralPanel.h"
#include "features/world_menus/GmConsole.h"
#include "features/world_menus/InsMainPanel.h"
#include "features/world_menus/MainPanel.h"
#include "features/world_menus/MistPanel.h"
#include "features/world_menus/SettingPanel.h"
#include "ui/ViewRegistry.h"

namespace world_menus {

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<MainPanel>();
  registry.AddView<SettingPanel>();
  registry.AddView<GeneralPanel>();
  registry.AddView<GmConsole>();
  registry.AddView<MistPanel>();
  registry.AddView<InsMainPanel>();
}

}  // namespace world_menus
