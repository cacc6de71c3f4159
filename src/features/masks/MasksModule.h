#pragma once
// The role's masks and medals: the mask.msg and medal.msg families, their managers and panels.
// Its row of the module table registers the families, the panels, the answers and the bonus
// sources, and clears the per-role state.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace masks {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& registry);
// Puts the masks' answers and bonus sources into the hub.
void Install();
// The managers' start at the first login (their message handlers).
void Init();
// A role that leaves takes its masks and medals with it.
void ClearRoleState();

}  // namespace masks
