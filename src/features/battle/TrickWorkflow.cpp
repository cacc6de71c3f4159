/*
 * Reads a gathered trick for its targets and hit count, then releases its effects into the battle
 * once. Everything is drawn from listMessage, so AcquireTargetIds and GetHitNum give full answers
 * only when the bracket's messages are all in.
 */
#include "features/battle/TrickWorkflow.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/WorkflowResults.h"

namespace battle {

namespace {

// The type id is compared before the static cast, so a null or different message gives null.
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

}  // namespace

void TrickWorkflow::AcquireTargetIds() {
  for (const auto& m : listMessage) {
    const std::int64_t id = FighterOf(m);
    // Drops messages naming nobody and the caster's own effects. With caster 5, messages naming 7,
    // 5, 9 and 7 give the list 7, 9.
    if (id <= 0 || id == fighterId) continue;
    if (std::find(mListTargetId.begin(), mListTargetId.end(), id) == mListTargetId.end())
      mListTargetId.push_back(id);
  }
  BattleMgr& mgr = BattleMgr::Instance();
  const std::vector<int> seats = mgr.GetAvailableSeats(targetSide == 1 ? 1 : 0);
  // The seat must be among the available ones, since a record alone does not show that its fighter
  // can still be hit.
  if (std::find(seats.begin(), seats.end(), finalTargetSeat) == seats.end()) return;
  msg::FighterInfo* info = targetSide == 1 ? mgr.GetBlackFighterInfo(finalTargetSeat)
                                           : mgr.GetWhiteFighterInfo(finalTargetSeat);
  if (info != nullptr) mTargetIdInTargetSeat = info->fighterId;
}

int TrickWorkflow::GetHitNum() const {
  return static_cast<int>(std::count_if(listMessage.begin(), listMessage.end(), [](const auto& m) {
    // Counts messages, not fighters: three health changes on one target are 3 hits.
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
  // Set before the effects are applied, so a call made while they run is ignored too. FinishAction
  // comes last, once the effects have been handed over.
  mResultsApplied = true;
  ApplyWorkflowResults(listMessage, mParentActionId, "TrickWorkflow");
  BattleMgr::Instance().FinishAction();
}

}  // namespace battle
