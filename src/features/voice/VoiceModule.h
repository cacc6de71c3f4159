#pragma once
// The voice log and voice reports: the voice share of the chat.msg family, its manager and its
// panel. Its row of the module table registers the family and the panel, starts the manager
// (which also sends on the recognised text of the role's own messages) and clears the per-role
// state.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace voice {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& registry);
void Init();
void ClearRoleState();

}  // namespace voice
