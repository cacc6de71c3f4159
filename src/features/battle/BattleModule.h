#pragma once
// The battle's row of the module table (BattleMgr): the battle.msg family. The battle manager
// itself is not built yet; its place in the start order is kept by an Init that says so.

namespace Net {
class MessageRegistry;
}

namespace battle {

void RegisterMessages(Net::MessageRegistry& registry);
// The field's and fighters' answers in the hub (BattleProvider).
void Install();
// Reported once as not available: the battle manager is not built yet.
void BattleMgrInit();

}  // namespace battle
