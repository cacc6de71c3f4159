#pragma once
// BalanceWorkflow: the results of one round's balance (lasting effects settled at the round's
// end), collected between SRoundBalanceStart and SRoundBalanceEnd and applied all at once when
// the round's balance plays, so that the player hears them in their place in the battle.
//
// ApplyResults puts the property changes into the fighters' records at once (with their
// events, and the buffs' events), creates the playback's two actions under mParentActionId (one
// for all health changes, then one for all deaths, in arrival order) and counts the workflow
// off the battle manager (BattleMgr::FinishAction).
//
// Created on SRoundBalanceStart, filled until SRoundBalanceEnd, applied once. Main thread only.

#include <memory>
#include <vector>

#include "features/battle/BattleMsg.h"
#include "net/Message.h"

namespace battle {

class BalanceWorkflow {
 public:
  int mParentActionId = 0;
  std::vector<std::shared_ptr<Net::Message>> listMessage;

  void Init(int parentActionId) { mParentActionId = parentActionId; }

  // Collects a result of the balance; other messages are logged and left out. True when
  // kept.
  bool Add(std::shared_ptr<Net::Message> message);

  // Applies the collected results (an unknown fighter is logged and skipped) and calls
  // BattleMgr::FinishAction. Called once, by the round's balance action.
  void ApplyResults() const;

  // Whether a message is one of the balance's results.
  static bool IsBalanceMessage(const Net::Message& message);
};

}  // namespace battle
