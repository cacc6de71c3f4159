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

}  // namespace pvp
