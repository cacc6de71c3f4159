#include "features/battle/TrickWorkflow.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "features/battle/ActionChanges.h"
#include "features/battle/ActionController.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattleMsg.h"
#include "hub/BattleEvent.h"

namespace battle {

namespace {

template <class M>
std::shared_ptr<M> As(const std::shared_ptr<Net::Message>& m) {
  return m && m->getType() == M::TYPE ? std::static_pointer_cast<M>(m) : nullptr;
}

// The fighter an effect message names, or 0 for a message that names none of interest.
std::int64_t FighterOf(const std::shared_ptr<Net::Message>& m) {
  if (auto x = As<msg::SHpChanged>(m)) return x->fighterId;
  if (auto x = As<msg::SPhysicalAtkChanged>(m)) return x->fighterId;
  if (auto x = As<msg::SMagicAtkChanged>(m)) return x->fighterId;
  if (auto x = As<msg::SPhysicalDefChanged>(m)) return x->fighterId;
  if (auto x = As<msg::SMagicDefChanged>(m)) return x->fighterId;
  if (auto x = As<msg::SDie>(m)) return x->fighterId;
  if (auto x = As<msg::SAddBuff>(m)) return x->fighterId;
  if (auto x = As<msg::SRemoveBuff>(m)) return x->fighterId;
  return 0;
}

// The battle manager's record of a fighter a change names; an unknown one is logged.
msg::FighterInfo* InfoOf(BattleMgr& mgr, std::int64_t fighterId) {
  msg::FighterInfo* info = mgr.GetFighterInfo(fighterId);
  if (info == nullptr)
    engine::Log::Error("[TrickWorkflow.ApplyResults]unknown fighter " + std::to_string(fighterId));
  return info;
}

}  // namespace

void TrickWorkflow::AcquireTargetIds() {
  for (const auto& m : listMessage) {
    const std::int64_t id = FighterOf(m);
    if (id <= 0 || id == fighterId) continue;
    if (std::find(mListTargetId.begin(), mListTargetId.end(), id) == mListTargetId.end())
      mListTargetId.push_back(id);
  }
  BattleMgr& mgr = BattleMgr::Instance();
  const std::vector<int> seats = mgr.GetAvailableSeats(targetSide == 1 ? 1 : 0);
  if (std::find(seats.begin(), seats.end(), finalTargetSeat) == seats.end()) return;
  msg::FighterInfo* info = targetSide == 1 ? mgr.GetBlackFighterInfo(finalTargetSeat)
                                           : mgr.GetWhiteFighterInfo(finalTargetSeat);
  if (info != nullptr) mTargetIdInTargetSeat = info->fighterId;
}

int TrickWorkflow::GetHitNum() const {
  return static_cast<int>(std::count_if(listMessage.begin(), listMessage.end(), [](const auto& m) {
    return m && m->getType() == msg::SHpChanged::TYPE;
  }));
}

void TrickWorkflow::ApplyResults() {
  if (mResultsApplied) {
    engine::Log::Warning("[TrickWorkflow.ApplyResults]results of trick " +
                         std::to_string(trickCfgId) + " of fighter " + std::to_string(fighterId) +
                         " are already applied");
    return;
  }
  mResultsApplied = true;
  BattleMgr& mgr = BattleMgr::Instance();
  std::vector<std::shared_ptr<msg::SHpChanged>> hps;
  std::vector<std::shared_ptr<msg::SDie>> deaths;
  for (const auto& m : listMessage) {
    if (auto hp = As<msg::SHpChanged>(m)) {
      hps.push_back(hp);
    } else if (auto x = As<msg::SPhysicalAtkChanged>(m)) {
      if (msg::FighterInfo* info = InfoOf(mgr, x->fighterId)) info->atkP = x->physicalAtk;
      BattleEvent::OnPhysicalAtkChanged.Raise(x->fighterId, x->physicalAtk, x->delta);
    } else if (auto x = As<msg::SMagicAtkChanged>(m)) {
      if (msg::FighterInfo* info = InfoOf(mgr, x->fighterId)) info->atkM = x->magicAtk;
      BattleEvent::OnMagicAtkChanged.Raise(x->fighterId, x->magicAtk, x->delta);
    } else if (auto x = As<msg::SPhysicalDefChanged>(m)) {
      if (msg::FighterInfo* info = InfoOf(mgr, x->fighterId)) info->defP = x->physicalDef;
      BattleEvent::OnPhysicalDefChanged.Raise(x->fighterId, x->physicalDef, x->delta);
    } else if (auto x = As<msg::SMagicDefChanged>(m)) {
      if (msg::FighterInfo* info = InfoOf(mgr, x->fighterId)) info->defM = x->magicDef;
      BattleEvent::OnMagicDefChanged.Raise(x->fighterId, x->magicDef, x->delta);
    } else if (auto die = As<msg::SDie>(m)) {
      deaths.push_back(die);
    } else if (auto x = As<msg::SAddBuff>(m)) {
      BattleEvent::OnAddBuff.Raise(x->fighterId);
    } else if (auto x = As<msg::SRemoveBuff>(m)) {
      BattleEvent::OnRemoveBuff.Raise(x->fighterId);
    }
  }
  ActionController* controller = mgr.GetActionController();
  if (controller == nullptr && (!hps.empty() || !deaths.empty()))
    engine::Log::Error("[TrickWorkflow.ApplyResults]no action controller");
  if (controller != nullptr) {
    if (!hps.empty()) {
      auto action = std::dynamic_pointer_cast<ActionHpChanged>(
          controller->CreateAction(Oskaro::Action::Type::HpChanged, mParentActionId));
      if (action != nullptr)
        for (auto& hp : hps) action->Add(hp);
    }
    if (!deaths.empty()) {
      auto action = std::dynamic_pointer_cast<ActionDie>(
          controller->CreateAction(Oskaro::Action::Type::Die, mParentActionId));
      if (action != nullptr)
        for (auto& die : deaths) action->Add(die);
    }
  }
  mgr.FinishAction();
}

}  // namespace battle
