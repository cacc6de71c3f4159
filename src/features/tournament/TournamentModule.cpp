#include "features/tournament/TournamentModule.h"

#include "features/tournament/AllServerFightMgr.h"
#include "features/tournament/AllServerFightMsg.h"
#include "features/tournament/TournamentProvider.h"
#include "net/MessageRegistry.h"

namespace tournament {

void RegisterMessages(Net::MessageRegistry& registry) {
  allserverfight::msg::Register(registry);
}

void Install() {
  TournamentProvider::Install();
}

void AllServerFightMgrInit() {
  AllServerFightMgr::Instance().Init();
}

void ClearRoleState() {
  AllServerFightMgr::Instance().ClearRoleState();
}

}  // namespace tournament
