// Stand-in for the handlers of the server's battle messages.
#include "features/battle/BattleMgr.h"

#include "engine/NotAvailable.h"

namespace battle {

void BattleMgr::Init() {}
void BattleMgr::Shutdown() {}
void BattleMgr::OnSBattleInfo(const msg::SBattleInfo&) {
  engine::NotAvailable("BattleMgr.OnSBattleInfo");
}
void BattleMgr::Init(engine::SceneObject*) {}
void BattleMgr::OnCloseSession() {}

}  // namespace battle
