#pragma once
// The rows of the module table for the faction: the faction manager (FactionManager) and the
// station's activities (FactionActivityManager, later in the table). Each row registers its
// family and panels, starts its manager's handlers and clears the state of the role that just
// left; the faction row also puts the faction's answers into the hub.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace faction {

// The faction: faction.msg, the faction panel, the faction's provider in the hub.
void RegisterFactionMessages(Net::MessageRegistry& registry);
void RegisterFactionViews(ui::ViewRegistry& registry);
void InstallFaction();
void FactionManagerInit();
void ClearFactionState();

// The station's activities: factionactivity.msg, the banquet and quiz panel.
void RegisterFactionActivityMessages(Net::MessageRegistry& registry);
void RegisterFactionActivityViews(ui::ViewRegistry& registry);
void FactionActivityManagerInit();
void ClearFactionActivityState();

}  // namespace faction
