#pragma once
// The rows of the module table for the challenges. Built so far: the world bosses (BossMgr:
// boss.msg, the boss panel, the challenges provider in the hub) and the towers (TowerMgr:
// tower.msg, newtower.msg, the tower panel).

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

// The towers: tower.msg and newtower.msg, the tower panel, the model's handlers and refill.
void RegisterTowerMessages(Net::MessageRegistry& registry);
void RegisterTowerViews(ui::ViewRegistry& registry);
void TowerMgrInit();
void ClearTowerState();

}  // namespace challenges
