#pragma once
// The role subsystem's row of the module table: its protocol families (role, and the small
// dream-point, gift-code, real-name and secondary-password families its managers handle), the
// password panel, its managers' start (the role manager with the rename dialog's answers; the
// password manager in a row of its own) and the clearing of per-role state on logout and
// change of role.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace role {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& views);
void Init();
void PasswordInit();
void ClearRoleState();

}  // namespace role
