#pragma once
// The row of the module table for the bonds (MarriageMgr): marry.msg, merriage.msg, spouse.msg
// and sworn.msg, the bonds' answers in the hub, the intimacy's, the sworn level's and the sworn
// soul's shares of the role's properties, the marriage's, the spouse's and the sworn managers'
// handlers, the bonds' panels and what a closed session leaves behind.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace relations {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& registry);
void Install();
void Init();
void ClearRoleState();

}  // namespace relations
