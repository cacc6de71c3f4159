#pragma once
// BalanceWorkflow: the results of one round's balance (lasting effects settled at the round's
// end), collected between SRoundBalanceStart and SRoundBalanceEnd and applied all at once when
// the round's balance plays, so that the player hears them in their place in the battle.
//
// ApplyResults puts the property changes into the fighters' records at once and sorts the
// health changes and deaths out, in arrival order, for the playback's two actions (one for all
// health changes, then one for all deaths) under mParentActionId.
//
// Created on SRoundBalanceStart, filled until SRoundBalanceEnd, applied once. Main thread only.

#include <memory>
#include <vector>

#include "features/battle/BattleMsg.h"
#include "net/Message.h"

namespace battle {

class FighterRoster;

class BalanceWorkflow {
 public:
  int mParentActionId = 0;
  std::vector<std::shared_ptr<Net::Message>> listMessage;

  void Init(int parentActionId) { mParentActionId = parentActionId; }

  // Collects a result of the balance; other messages are logged and left out. True when
  // kept.
  bool Add(std::shared_ptr<Net::Message> message);

  struct Results {
    std::vector<std::shared_ptr<msg::SHpChanged>> hpChanges;
    std::vector<std::shared_ptr<msg::SDie>> deaths;
    // The fighters whose buffs were added or removed, in order.
    std::vector<std::int64_t> addBuff, removeBuff;
  };
  // Applies the property changes to the roster's records (an unknown fighter is logged and
  // skipped) and gives the rest sorted out.
  Results ApplyResults(FighterRoster& roster) const;

  // Whether a message is one of the balance's results.
  static bool IsBalanceMessage(const Net::Message& message);
};

}  // namespace battle
