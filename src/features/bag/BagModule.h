#pragma once
// The bag: items, equipment, gems and formulas mirrored from the server, valued and used by
// ear. Its row of the module table registers the item, equipment and jewelry families, the bag's
// panels, its answers (hub::IBag) and bonus sources, starts the managers and clears the per-role
// state.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace bag {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& registry);
// Puts the bag's answers and bonus sources into the hub.
void Install();
// The item and equipment managers' start at the first login (their message handlers).
void Init();
// The jewelry manager's start, in its own place of the start-up order (its message handlers).
void JewelryMgrInit();
// The forge manager's start (its message handlers), in its own place of the start-up order.
void ForgeManagerInit();
// A role that leaves takes its bag, equipment and jewelry with it.
void ClearRoleState();

}  // namespace bag
