#pragma once
// The world's rows of the module table: its protocol families (npc), the NPC manager's start in
// its place of the manager list, and the clearing of what the world kept for the role that
// left.

namespace Net {
class MessageRegistry;
}

namespace world {

void RegisterMessages(Net::MessageRegistry& registry);
void NpcMgrInit();
void ClearRoleState();

}  // namespace world
