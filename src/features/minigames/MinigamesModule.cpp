/*
 * Forwards the module table's calls to the minigames' singletons. Each feature's messages go to
 * the Net registry, its panels to the view registry, its provider to the hub, and its manager gets
 * Init and ClearRoleState calls. Nothing is stored here, so the functions depend on each other
 * only through the registries, the hub and the managers. The manager functions take no arguments
 * because each manager is reached through its Instance().
 */
#include "features/minigames/MinigamesModule.h"

#include "features/minigames/MinigamesProvider.h"
#include "features/minigames/WisdomProvider.h"
#include "features/minigames/answer/ActivityAnswerManager.h"
#include "features/minigames/answer/ActivityAnswerPanel.h"
#include "features/minigames/answer/AnswerManager.h"
#include "net/AnswerMsg.h"
#include "features/minigames/answer/AnswerPanel.h"
#include "features/minigames/election/ElectionMgr.h"
#include "features/minigames/election/ElectionMsg.h"
#include "features/minigames/election/ElectionPanel.h"
#include "features/minigames/wisdom/WisdomMgr.h"
#include "features/minigames/wisdom/WisdomMsg.h"
#include "features/minigames/wisdom/WisdomPanel.h"
#include "features/minigames/wishingwell/WishingWellMgr.h"
#include "features/minigames/wishingwell/WishingWellMsg.h"
#include "features/minigames/wishingwell/WishingWellPanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace minigames {

void RegisterAnswerMessages(Net::MessageRegistry& registry) {
  answer::msg::Register(registry);
}

// Both quiz panels are added here, so the NPC quizzes have no view function of their own.
void RegisterAnswerViews(ui::ViewRegistry& registry) {
  registry.AddView<AnswerPanel>();
  registry.AddView<ActivityAnswerPanel>();
}

// The provider installed here answers for more than the daily quiz: melody, poem and election
// queries go through it too, so leaving this out takes those answers from the hub as well.
void InstallAnswer() {
  MinigamesProvider::Install();
}

void AnswerManagerInit() {
  AnswerManager::Instance().Init();
}

void ClearAnswerState() {
  AnswerManager::Instance().ClearRoleState();
}

void RegisterWisdomMessages(Net::MessageRegistry& registry) {
  wisdom::msg::Register(registry);
}

void RegisterWisdomViews(ui::ViewRegistry& registry) {
  registry.AddView<WisdomPanel>();
}

void InstallWisdom() {
  WisdomProvider::Install();
}

void WisdomMgrInit() {
  WisdomMgr::Instance().Init();
}

void ClearWisdomState() {
  WisdomMgr::Instance().ClearRoleState();
}

void RegisterWishingWellMessages(Net::MessageRegistry& registry) {
  wishingwell::msg::Register(registry);
}

void RegisterWishingWellViews(ui::ViewRegistry& registry) {
  registry.AddView<WishingWellPanel>();
}

void WishingWellMgrInit() {
  WishingWellMgr::Instance().Init();
}

void ClearWishingWellState() {
  WishingWellMgr::Instance().ClearRoleState();
}

void RegisterElectionMessages(Net::MessageRegistry& registry) {
  operation::election::msg::Register(registry);
}

void RegisterElectionViews(ui::ViewRegistry& registry) {
  registry.AddView<ElectionPanel>();
}

void ElectionMgrInit() {
  ElectionMgr::Instance().Init();
}

void ClearElectionState() {
  ElectionMgr::Instance().ClearRoleState();
}

// Joins handlers for messages that belong to answer.msg, which RegisterAnswerMessages registers.
void ActivityAnswerManagerInit() {
  ActivityAnswerManager::Instance().Init();
}

// Drops the role's data only; the handlers joined by Init stay, so no new Init is needed
// afterwards.
void ClearActivityAnswerState() {
  ActivityAnswerManager::Instance().ClearRoleState();
}

}  // namespace minigames
