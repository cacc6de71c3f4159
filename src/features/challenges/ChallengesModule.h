#pragma once
// The rows of the module table for the challenges. Built so far: the world bosses (BossMgr:
// boss.msg, the boss panel, the challenges provider in the hub), the towers (TowerMgr:
// tower.msg, newtower.msg, the tower panel), the spot grabbing (GrabMgr: grab.msg, the grab
// panel), the dream cards and masters (DreamManager: their panels) and the cannibal, dream
// and faction-fight wire families.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace challenges {

// The world bosses: boss.msg, the boss panel, the model's handlers, the challenges provider.
void RegisterBossMessages(Net::MessageRegistry& registry);
void RegisterBossViews(ui::ViewRegistry& registry);
void InstallChallenges();
void BossMgrInit();
void ClearBossState();

// The towers: tower.msg and newtower.msg, the tower and new tower panels, the model's handlers
// and refill.
void RegisterTowerMessages(Net::MessageRegistry& registry);
void RegisterTowerViews(ui::ViewRegistry& registry);
void TowerMgrInit();
void ClearTowerState();

// The spot grabbing: grab.msg, the grab panel, the model's handlers.
void RegisterGrabMessages(Net::MessageRegistry& registry);
void RegisterGrabViews(ui::ViewRegistry& registry);
void GrabMgrInit();
void ClearGrabState();

// The wire families of the cannibal contest and the faction fight, and of the dream mode
// (beside the dream points and the raiding, which the role's row registers).
void RegisterContestMessages(Net::MessageRegistry& registry);

// The cannibal team contest: the model's handlers and what a logout forgets.
void CannibalMgrInit();
void ClearCannibalState();
void RegisterDreamModeMessages(Net::MessageRegistry& registry);

// The dream mode: the panels of the dream map, the cards, the masters, the achievements, the
// plot, the shop, the level-up and resurrection choice and the game over; the model's handlers.
void RegisterDreamViews(ui::ViewRegistry& registry);
// Registers the dream cards' bonus with the role's totals.
void InstallDream();
void DreamManagerInit();
void ClearDreamState();

}  // namespace challenges
