#pragma once
// The rows of the module table for the role's buddies: the buddy manager (BuddyMgr), the
// tavern (TavernManager, right after it) and the buddy tower (BuddyTowerMgr). Each row registers
// its family and panels, starts its manager's handlers and clears the state of the role that
// just left; the buddy row also puts the buddies' answers into the hub.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace buddies {

// Buddies: buddy.msg (the tavern's messages too), the buddy panel and the acupoint game, the
// buddies' provider in the hub.
void RegisterBuddyMessages(Net::MessageRegistry& registry);
void RegisterBuddyViews(ui::ViewRegistry& registry);
void InstallBuddies();
void BuddyMgrInit();
void ClearBuddyState();

// The tavern: its panel and its handlers (its messages are in buddy.msg).
void RegisterTavernViews(ui::ViewRegistry& registry);
void TavernManagerInit();
void ClearTavernState();

// The buddy tower: buddytower.msg and the tower panel.
void RegisterBuddyTowerMessages(Net::MessageRegistry& registry);
void RegisterBuddyTowerViews(ui::ViewRegistry& registry);
void BuddyTowerMgrInit();
void ClearBuddyTowerState();

}  // namespace buddies
