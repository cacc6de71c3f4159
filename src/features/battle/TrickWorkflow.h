#pragma once
// TrickWorkflow: one trick (or hit back) as the server brackets it: SCastTrickStart (or
// SHitBackStart), the effect messages the trick causes, SCastTrickEnd (or SHitBackEnd). The
// battle manager fills it while the bracket is open; the trick action stages the trick from it
// and its result phase applies the gathered effects through it (ApplyResults), which also
// counts one pending workflow off the battle manager.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "net/Message.h"

namespace battle {

class TrickWorkflow {
 public:
  std::int64_t fighterId = 0;  // the caster
  int trickCfgId = 0;
  int targetSide = 0;  // 0 white, 1 black
  int initTargetSeat = 0;
  int finalTargetSeat = 0;
  int equipMaskId = 0;
  std::vector<std::shared_ptr<Net::Message>> listMessage;
  std::vector<std::int64_t> mListTargetId;
  std::int64_t mTargetIdInTargetSeat = 0;
  int mParentActionId = 0;

  void Init(int parentActionId) { mParentActionId = parentActionId; }
  // Works out the targets (distinct, in order of first appearance, above 0, not the caster)
  // and the fighter in the final target seat (unchanged when that seat is empty or dead).
  void AcquireTargetIds();
  const std::vector<std::int64_t>& GetTargetIdList() const { return mListTargetId; }
  std::int64_t GetTargetIdInTargetSeat() const { return mTargetIdInTargetSeat; }
  // Applies the property changes and buffs at once (records and events), creates one HpChanged
  // action for the health changes and then one Die action for the deaths under
  // mParentActionId, and calls BattleMgr::FinishAction. Once only: the battle manager counts
  // one pending workflow per trick, so a trick whose phases hold two result phases must not
  // count it off twice (nor play its hits twice); a second call is logged and ignored.
  void ApplyResults();
  bool ResultsApplied() const { return mResultsApplied; }
  // The number of SHpChanged messages gathered.
  int GetHitNum() const;

 private:
  bool mResultsApplied = false;
};

}  // namespace battle
