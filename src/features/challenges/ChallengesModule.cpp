/*
 * Passes the registration, start and clearing steps of the challenges on to the code that carries
 * them out, so a caller needs only these functions and not the managers, messages or panels.
 * Message families go into Net::MessageRegistry and panels, by type, into ui::ViewRegistry. Init()
 * and ClearRoleState() go to each manager's shared instance, and nothing is stored here.
 */
#include "features/challenges/ChallengesModule.h"

#include "features/challenges/BossMgr.h"
#include "features/challenges/BossMsg.h"
#include "features/challenges/BossPanel.h"
#include "features/challenges/CannibalMgr.h"
#include "features/challenges/CannibalMsg.h"
#include "features/challenges/CardPanel.h"
#include "features/challenges/ChallengesProvider.h"
#include "features/challenges/DreamAchievePanel.h"
#include "features/challenges/DreamBranchPanel.h"
#include "features/challenges/DreamGameoverPanel.h"
#include "features/challenges/DreamLevelPanel.h"
#include "features/challenges/DreamManager.h"
#include "features/challenges/DreamModeMsg.h"
#include "features/challenges/DreamPanel.h"
#include "features/challenges/DreamShopPanel.h"
#include "features/challenges/GrabMgr.h"
#include "features/challenges/GrabMsg.h"
#include "features/challenges/GrabPanel.h"
#include "features/challenges/NewTowerMsg.h"
#include "features/challenges/NewTowerPanel.h"
#include "features/challenges/TowerMgr.h"
#include "features/challenges/TowerMsg.h"
#include "features/challenges/TowerPanel.h"
#include "features/challenges/ZhougongPanel.h"
#include "hub/PropSources.h"
#include "net/FactionFightMsg.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace challenges {

void RegisterBossMessages(Net::MessageRegistry& registry) {
  boss::msg::Register(registry);
}

void RegisterBossViews(ui::ViewRegistry& registry) {
  registry.AddView<BossPanel>();
}

// One provider serves the bosses, towers, grabbing, dream mode and cannibal contest alike, so this
// single call covers them all.
void InstallChallenges() {
  ChallengesProvider::Install();
}

void BossMgrInit() {
  BossMgr::Instance().Init();
}

void ClearBossState() {
  BossMgr::Instance().ClearRoleState();
}

// Both tower families go in together, and one manager, TowerMgr, is started and cleared for them
// below.
void RegisterTowerMessages(Net::MessageRegistry& registry) {
  tower::msg::Register(registry);
  newtower::msg::Register(registry);
}

void RegisterTowerViews(ui::ViewRegistry& registry) {
  registry.AddView<TowerPanel>();
  registry.AddView<NewTowerPanel>();
}

void TowerMgrInit() {
  TowerMgr::Instance().Init();
}

void ClearTowerState() {
  TowerMgr::Instance().ClearRoleState();
}

void RegisterGrabMessages(Net::MessageRegistry& registry) {
  grab::msg::Register(registry);
}

void RegisterGrabViews(ui::ViewRegistry& registry) {
  registry.AddView<GrabPanel>();
}

void GrabMgrInit() {
  GrabMgr::Instance().Init();
}

void ClearGrabState() {
  GrabMgr::Instance().ClearRoleState();
}

// Of the two families only the cannibal one has a manager started and cleared in this namespace.
void RegisterContestMessages(Net::MessageRegistry& registry) {
  cannibal::msg::Register(registry);
  factionfight::msg::Register(registry);
}

void CannibalMgrInit() {
  CannibalMgr::Instance().Init();
}

void ClearCannibalState() {
  CannibalMgr::Instance().ClearRoleState();
}

void RegisterDreamModeMessages(Net::MessageRegistry& registry) {
  dream::msg::RegisterDreamMode(registry);
}

// Panels are added by type, so a new dream panel needs its header included above as well as a line
// here.
void RegisterDreamViews(ui::ViewRegistry& registry) {
  registry.AddView<CardPanel>();
  registry.AddView<ZhougongPanel>();
  registry.AddView<DreamGameoverPanel>();
  registry.AddView<DreamBranchPanel>();
  registry.AddView<DreamShopPanel>();
  registry.AddView<DreamLevelPanel>();
  registry.AddView<DreamAchievePanel>();
  registry.AddView<DreamPanel>();
}

// The dream cards' share of the role's totals.
void InstallDream() {
  // The lambda captures nothing and fetches the manager at each call. Registering therefore reads
  // no card data, and a total asked for later reflects the cards held at that moment.
  hub::PropSources::Register(hub::PropSource::DreamCard, [](int propType) {
    return DreamManager::Instance().GetDreamCardProp(propType);
  });
}

void DreamManagerInit() {
  DreamManager::Instance().Init();
}

// Resets the manager only. The source registered by InstallDream() is not taken out here, so later
// totals ask the cleared manager.
void ClearDreamState() {
  DreamManager::Instance().ClearRoleState();
}

}  // namespace challenges
