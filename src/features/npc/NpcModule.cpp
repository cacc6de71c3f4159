#include "features/npc/NpcModule.h"

#include "features/npc/NpcPanel.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace npc {

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<NpcPanel>();
}

void Install() {}

// A role that leaves does not leave its NPC's menu open for the next one.
void ClearRoleState() {
  if (ui::ViewType self = ViewManager::Name2Type(NpcPanel::kName);
      self && ViewManager::GetInstance().IsShow(self))
    ViewManager::GetInstance().HideView(self);
}

}  // namespace npc
