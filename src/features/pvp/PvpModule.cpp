/*
 * Connects five player-versus-player modes to the rest of the program through free functions, so a
 * caller needs none of the managers' headers. Message and view functions add to the registry they
 * are handed and keep no reference to it. Init and clear functions act on the same singleton
 * manager, so what an Init sets up and what a later clear resets belong to one object.
 * InstallAttack differs: it installs the hub provider that answers for all five modes and
 * subscribes to the closing of panels.
 */
#include "features/pvp/PvpModule.h"

#include "engine/Event.h"
#include "features/pvp/AttackChatPanel.h"
#include "features/pvp/AttackGameoverPanel.h"
#include "features/pvp/AttackMatchPanel.h"
#include "features/pvp/AttackMgr.h"
#include "features/pvp/AttackMsg.h"
#include "features/pvp/AttackPanel.h"
#include "features/pvp/BloodyChatPanel.h"
#include "features/pvp/BloodyMgr.h"
#include "features/pvp/BloodyPanel.h"
#include "features/pvp/ContestMgr.h"
#include "features/pvp/ContestRewardPanel.h"
#include "features/pvp/FactionBetPanel.h"
#include "features/pvp/FactionFightManager.h"
#include "features/pvp/FactionFightPanel.h"
#include "features/pvp/LadderManager.h"
#include "features/pvp/LadderPanel.h"
#include "features/pvp/PvpProvider.h"
#include "features/pvp/TeamContestPanel.h"
#include "net/BloodyMsg.h"
#include "net/ContestMsg.h"
#include "net/LadderMsg.h"
#include "net/MessageRegistry.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewRegistry.h"

namespace pvp {

void RegisterAttackMessages(Net::MessageRegistry& registry) {
  attack::msg::Register(registry);
}

void RegisterAttackViews(ui::ViewRegistry& registry) {
  registry.AddView<AttackPanel>();
  registry.AddView<AttackMatchPanel>();
  registry.AddView<AttackChatPanel>();
  registry.AddView<AttackGameoverPanel>();
}

// Although named for one mode, this also makes the ladder, bloody arena, contest and faction fight
// answers available, because one PvpProvider serves them all.
void InstallAttack() {
  PvpProvider::Install();
  // A close that keeps the always-shown panels brings the camp's voice panel back on a siege
  // map (and hides it elsewhere).
  static engine::Event<bool>::Token closed = 0;
  // The static token outlives the call, so a repeated install takes off the earlier handler before
  // adding its own. Without this, two installs would run the handler twice on each close.
  ProjectUtils::OnPanelsClosed.Remove(closed);
  // The handler captures nothing and fetches the manager when it runs, so it holds no pointer that
  // could go stale.
  closed = ProjectUtils::OnPanelsClosed.Add([](bool includeAlwaysShow) {
    if (!includeAlwaysShow) AttackMgr::Instance().ShowAttackChatPanelIfCan();
  });
}

void AttackMgrInit() {
  AttackMgr::Instance().Init();
}

void ClearAttackState() {
  AttackMgr::Instance().ClearRoleState();
}

void RegisterLadderMessages(Net::MessageRegistry& registry) {
  ladder::msg::Register(registry);
}

void RegisterLadderViews(ui::ViewRegistry& registry) {
  registry.AddView<LadderPanel>();
}

void LadderManagerInit() {
  LadderManager::Instance().Init();
}

void ClearLadderState() {
  LadderManager::Instance().ClearRoleState();
}

void RegisterBloodyMessages(Net::MessageRegistry& registry) {
  bloody::msg::Register(registry);
}

void RegisterBloodyViews(ui::ViewRegistry& registry) {
  registry.AddView<BloodyPanel>();
  registry.AddView<BloodyChatPanel>();
}

void BloodyMgrInit() {
  BloodyMgr::Instance().Init();
}

void ClearBloodyState() {
  BloodyMgr::Instance().ClearRoleState();
}

void RegisterContestMessages(Net::MessageRegistry& registry) {
  contest::msg::Register(registry);
}

void RegisterContestViews(ui::ViewRegistry& registry) {
  registry.AddView<ContestRewardPanel>();
  registry.AddView<TeamContestPanel>();
}

void ContestMgrInit() {
  ContestMgr::Instance().Init();
}

void ClearContestState() {
  ContestMgr::Instance().ClearRoleState();
}

void RegisterFactionFightViews(ui::ViewRegistry& registry) {
  registry.AddView<FactionFightPanel>();
  registry.AddView<FactionBetPanel>();
}

void FactionFightManagerInit() {
  FactionFightManager::Instance().Init();
}

void ClearFactionFightState() {
  FactionFightManager::Instance().ClearRoleState();
}

}  // namespace pvp
