#pragma once
// The role subsystem's row of the module table: its protocol families (role, and the small
// dream-point, gift-code and real-name families its managers handle), its managers' start and
// the clearing of per-role state on logout and change of role.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace role {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& views);
void ClearRoleState();

}  // namespace role
