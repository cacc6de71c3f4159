/*
 * Filters and stores the results of a round's balance, then applies them in one go. Add() keeps
 * only types that IsBalanceMessage() accepts, so a new kind of result has to be listed there
 * first.
 */
#include "features/battle/BalanceWorkflow.h"

#include <string>

#include "engine/Log.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/WorkflowResults.h"

namespace battle {

bool BalanceWorkflow::IsBalanceMessage(const Net::Message& message) {
  switch (message.getType()) {
    case msg::SHpChanged::TYPE:
    case msg::SPhysicalAtkChanged::TYPE:
    case msg::SMagicAtkChanged::TYPE:
    case msg::SPhysicalDefChanged::TYPE:
    case msg::SMagicDefChanged::TYPE:
    case msg::SAddBuff::TYPE:
    case msg::SRemoveBuff::TYPE:
    case msg::SDie::TYPE:
      return true;
    default:
      return false;
  }
}

bool BalanceWorkflow::Add(std::shared_ptr<Net::Message> message) {
  if (!message || !IsBalanceMessage(*message)) {
    engine::Log::Error("[BalanceWorkflow.Add]not a balance result, type=" +
                       std::to_string(message ? message->getType() : 0));
    return false;
  }
  listMessage.push_back(std::move(message));
  return true;
}

void BalanceWorkflow::ApplyResults() const {
  ApplyWorkflowResults(listMessage, mParentActionId, "BalanceWorkflow");
  // Comes last because FinishAction() may close the battle's serials; the actions for these
  // results must exist by then.
  BattleMgr::Instance().FinishAction();
}

}  // namespace battle
