#pragma once
// The battle's row of the module table (BattleMgr): the battle.msg family (and the two arena
// messages a battle needs), the battle and result panels, the battle's answers in the hub, and
// the battle manager's Init.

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
// BattleMgr::Init: the handlers of the battle messages.
void BattleMgrInit();

}  // namespace battle
