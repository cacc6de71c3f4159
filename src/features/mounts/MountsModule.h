#pragma once
// The row of the module table for the mounts (MountMgr): mount.msg with the feeding trough's
// messages, the mount panel and the mount notice, the mounts' answers in the hub and their bonus
// sources, the manager's handlers and what a closed session leaves behind.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace mounts {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& registry);
void Install();
void Init();
void ClearRoleState();

}  // namespace mounts
