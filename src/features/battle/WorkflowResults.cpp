/*
 * Sorts one batch of messages in a single pass and then plays what it set aside. Attack, defence
 * and buff messages act inside the loop, while health changes and deaths are only collected there
 * and go to the action controller after it. So listeners of the property and buff events run
 * before the batch's HpChanged or Die action is created.
 */
#include "features/battle/WorkflowResults.h"

#include <cstdint>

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
  // The static cast is reached only when the type id matches; a null pointer or another type gives
  // null, and the else-if chain tries its next branch.
  return m && m->getType() == M::TYPE ? std::static_pointer_cast<M>(m) : nullptr;
}

// The record that a property change names, or null (logged).
msg::FighterInfo* RecordOf(std::int64_t fighterId, const std::string& who) {
  msg::FighterInfo* info = BattleMgr::Instance().GetFighterInfo(fighterId);
  if (info == nullptr)
    engine::Log::Error("[" + who + ".ApplyResults]unknown fighter " + std::to_string(fighterId));
  return info;
}

}  // namespace

void ApplyWorkflowResults(const std::vector<std::shared_ptr<Net::Message>>& listMessage,
                          int parentActionId, const std::string& who) {
  std::vector<std::shared_ptr<msg::SHpChanged>> hps;
  std::vector<std::shared_ptr<msg::SDie>> deaths;
  for (const auto& m : listMessage) {
    if (auto hp = As<msg::SHpChanged>(m)) {
      hps.push_back(hp);
    } else if (auto x = As<msg::SPhysicalAtkChanged>(m)) {
      if (msg::FighterInfo* info = RecordOf(x->fighterId, who)) {
        // The record is written before the event is raised, so a listener that reads it finds the
        // new value. The message's value replaces the old one; delta is only passed on.
        info->atkP = x->physicalAtk;
        BattleEvent::OnPhysicalAtkChanged.Raise(x->fighterId, x->physicalAtk, x->delta);
      }
    } else if (auto x = As<msg::SMagicAtkChanged>(m)) {
      if (msg::FighterInfo* info = RecordOf(x->fighterId, who)) {
        info->atkM = x->magicAtk;
        BattleEvent::OnMagicAtkChanged.Raise(x->fighterId, x->magicAtk, x->delta);
      }
    } else if (auto x = As<msg::SPhysicalDefChanged>(m)) {
      if (msg::FighterInfo* info = RecordOf(x->fighterId, who)) {
        info->defP = x->physicalDef;
        BattleEvent::OnPhysicalDefChanged.Raise(x->fighterId, x->physicalDef, x->delta);
      }
    } else if (auto x = As<msg::SMagicDefChanged>(m)) {
      if (msg::FighterInfo* info = RecordOf(x->fighterId, who)) {
        info->defM = x->magicDef;
        BattleEvent::OnMagicDefChanged.Raise(x->fighterId, x->magicDef, x->delta);
      }
    } else if (auto die = As<msg::SDie>(m)) {
      deaths.push_back(die);
    } else if (auto x = As<msg::SAddBuff>(m)) {
      BattleEvent::OnAddBuff.Raise(x->fighterId);
    } else if (auto x = As<msg::SRemoveBuff>(m)) {
      BattleEvent::OnRemoveBuff.Raise(x->fighterId);
    }
  }
  ActionController* controller = BattleMgr::Instance().GetActionController();
  // Records and buff events are already done here, so without a controller only the played actions
  // are lost.
  if (controller == nullptr) {
    if (!hps.empty() || !deaths.empty())
      engine::Log::Error(
          "[" + who +
          ".ApplyResults]no action controller: health changes and deaths are not played");
    return;
  }
  // An empty list creates no action. The input die A, hp B, hp A gives one HpChanged holding B and
  // A, then one Die holding A.
  if (!hps.empty()) {
    auto action = std::dynamic_pointer_cast<ActionHpChanged>(
        controller->CreateAction(Oskaro::Action::Type::HpChanged, parentActionId));
    if (action != nullptr)
      for (auto& hp : hps) action->Add(hp);
  }
  if (!deaths.empty()) {
    auto action = std::dynamic_pointer_cast<ActionDie>(
        controller->CreateAction(Oskaro::Action::Type::Die, parentActionId));
    if (action != nullptr)
      for (auto& die : deaths) action->Add(die);
  }
}

}  // namespace battle
