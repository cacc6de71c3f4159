#include "features/challenges/DreamManager.h"

#include "config/DreamTables.h"
#include "engine/Resets.h"
#include "hub/DreamEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace dream::msg;

namespace {
const engine::Resets::Entry kMgrEntry{"DreamManager", engine::Resets::kFeatures,
                                      &DreamManager::Reset};
}

DreamManager& DreamManager::Instance() {
  static DreamManager instance;
  return instance;
}

void DreamManager::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&DreamManager::OnSCards),
      Net::JoinHandler(&DreamManager::OnSCardLevel),
      Net::JoinHandler(&DreamManager::OnSZhouGongs),
      Net::JoinHandler(&DreamManager::OnSZhougongUpLevel),
  };
}

void DreamManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void DreamManager::Reset() {
  DreamManager& ins = Instance();
  ins.removeHandlers();
  ins = DreamManager();
}

void DreamManager::ClearRoleState() {
  mCards.clear();
  mZhougongs.clear();
}

const CardInfo* DreamManager::GetCardInfo(int cardId) const {
  auto it = mCards.find(cardId);
  return it == mCards.end() ? nullptr : &it->second;
}

int DreamManager::GetCardLevelCfg(int cardId, int branchId, int level) {
  const cfg::DreamCardLevelCfg* row = cfg::DreamCardLevelCfg::Find(cardId, branchId, level);
  return row ? row->id : 0;
}

int DreamManager::GetZhougongLevelCfgId(int zhougongId, int level) {
  const cfg::ZhouGongLevelCfg* row = cfg::ZhouGongLevelCfg::Find(zhougongId, level);
  return row ? row->id : 0;
}

void DreamManager::CardLevel(int cardId, int branchId) {
  CCardLevel msg;
  msg.cardId = cardId;
  msg.cardBranchId = branchId;
  OnlineMgr::Ins().Send<SCardLevel>(msg);
}

void DreamManager::ZhougongUpLevel(int zhougongId) {
  CZhougongUpLevel msg;
  msg.zhougongId = zhougongId;
  OnlineMgr::Ins().Send<SZhougongUpLevel>(msg);
}

void DreamManager::OnSCards(SCards& msg) {
  mCards = msg.mapCards;
}

void DreamManager::OnSCardLevel(SCardLevel& msg) {
  auto card = mCards.find(msg.cardId);
  if (card != mCards.end()) {
    auto branch = card->second.mapCardInfo.find(msg.cardBranchId);
    if (branch != card->second.mapCardInfo.end()) branch->second = msg.level;
  }
  DreamEvent::OnCardLevel.Raise(msg.result);
}

void DreamManager::OnSZhouGongs(SZhouGongs& msg) {
  mZhougongs = msg.zhougonginfo;
}

void DreamManager::OnSZhougongUpLevel(SZhougongUpLevel& msg) {
  if (msg.result == SZhougongUpLevel::Success) {
    auto it = mZhougongs.find(msg.zhougongId);
    if (it != mZhougongs.end()) it->second = msg.level;
  }
  DreamEvent::OnZhougongUpLevel.Raise(msg.result);
}
