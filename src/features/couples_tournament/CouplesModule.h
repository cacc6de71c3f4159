#pragma once
// The row of the module table for the couples tournament (SpouseFightMgr): spousefight.msg, the
// lobby and the venue panels, the manager's handlers and what a closed session leaves behind.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace couples {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& registry);
void SpouseFightMgrInit();
void ClearRoleState();

}  // namespace couples
