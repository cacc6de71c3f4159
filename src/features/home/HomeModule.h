#pragma once
// The row of the module table for the home (HomeMgr): home.msg, the room panels, the hub's home
// answers and the manager's start.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace home {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& registry);
void Install();
void HomeMgrInit();
void ClearRoleState();

}  // namespace home
