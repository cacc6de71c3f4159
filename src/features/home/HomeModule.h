#pragma once
// The row of the module table for the home (HomeMgr): home.msg, the hub's home answers and the
// manager's start.

namespace Net {
class MessageRegistry;
}

namespace home {

void RegisterMessages(Net::MessageRegistry& registry);
void Install();
void HomeMgrInit();
void ClearRoleState();

}  // namespace home
