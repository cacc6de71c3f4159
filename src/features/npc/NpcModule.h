#pragma once
// The NPC panel's row of the module table: the panel itself, found by name ("NpcPanel")
// through the view registry, and its per-role state.

namespace ui {
class ViewRegistry;
}

namespace npc {

void RegisterViews(ui::ViewRegistry& registry);
// The panel answers no hub question; the NPCs, tasks and dialogues it asks are installed by
// their own rows. Nothing of a role outlives the panel's showing but an open panel, which a
// leaving role closes.
void Install();
void ClearRoleState();

}  // namespace npc
