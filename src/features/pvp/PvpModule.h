#pragma once
// The rows of the module table for the ranked player-versus-player modes. The siege
// battleground (AttackMgr): attack.msg, its panels, the hub's siege answers, the manager's
// handlers and what a closed session leaves behind.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace pvp {

void RegisterAttackMessages(Net::MessageRegistry& registry);
void RegisterAttackViews(ui::ViewRegistry& registry);
void InstallAttack();
void AttackMgrInit();
void ClearAttackState();

// The ladder (LadderManager) and the bloody arena (BloodyMgr): their families, panels,
// handlers and what a closed session leaves behind.
void RegisterLadderMessages(Net::MessageRegistry& registry);
void RegisterLadderViews(ui::ViewRegistry& registry);
void LadderManagerInit();
void ClearLadderState();
void RegisterBloodyMessages(Net::MessageRegistry& registry);
void RegisterBloodyViews(ui::ViewRegistry& registry);
void BloodyMgrInit();
void ClearBloodyState();

// The seasonal team contest (ContestMgr): contest.msg, its panels, the manager's handlers and
// what a logout forgets.
void RegisterContestMessages(Net::MessageRegistry& registry);
void RegisterContestViews(ui::ViewRegistry& registry);
void ContestMgrInit();
void ClearContestState();

// The faction fight (FactionFightManager): its panels, the manager's handlers and what a logout
// forgets (its wire family is the challenges' contest wires).
void RegisterFactionFightViews(ui::ViewRegistry& registry);
void FactionFightManagerInit();
void ClearFactionFightState();

}  // namespace pvp
