#pragma once
// The role's growth: veins, achievements, the role panel with its attribute pages, the combat
// comparison with another role. Its row of the module table registers its protocol families,
// its panels, its answers and its bonus sources, and clears its per-role state.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace growth {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& registry);
// Puts the growth's answers and bonus sources into the hub.
void Install();
// The managers' start at the first login (their message handlers).
void Init();
// A role that leaves takes its veins, achievements and open comparisons with it.
void ClearRoleState();

}  // namespace growth
