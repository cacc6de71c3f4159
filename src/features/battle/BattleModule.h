#pragma once
// The battle's row of the module table (BattleMgr): the battle.msg family (and the two arena
// messages a battle needs) and the zhenfa.msg family, the battle, result and formation panels,
// the battle's answers in the hub, the Init of the battle and formation managers, and the
// role's formations cleared at logout.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace battle {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& registry);
// The battle's answers in the hub (BattleProvider).
void Install();
// BattleMgr::Init and ZhenFaMgr::Init: the handlers of the battle and formation messages.
void BattleMgrInit();
// Forgets the role's formations (logout, change of role).
void ClearRoleState();

}  // namespace battle
