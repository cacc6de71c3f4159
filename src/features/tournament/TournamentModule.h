#pragma once
// The row of the module table for the all-server team tournament (AllServerFightMgr):
// allserverfight.msg, the lobby and the venue, the tournament's answers in the hub, the
// manager's handlers and what a closed session leaves behind.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace tournament {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& registry);
void Install();
void AllServerFightMgrInit();
void ClearRoleState();

}  // namespace tournament
