#pragma once
// The world's row of the module table: its protocol families, its panels and the clearing of what
// the world's managers hold for the role that just left.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace world {

void RegisterMessages(Net::MessageRegistry& registry);
// The spot battle panel.
void RegisterViews(ui::ViewRegistry& views);
// Puts the map manager in place as the hub's world and joins the spot manager's events.
void Install();
void NpcMgrInit();
void SpotMgrInit();
void ClearRoleState();

}  // namespace world
