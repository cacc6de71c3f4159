/*
 * Keeps the latest SMonthCard report, replacing both values each time, for the month card panel to
 * read.
 */
#include "features/recharge/pay/MonthCardManager.h"

#include "engine/Resets.h"
#include "net/HandlerJoin.h"

namespace {

const engine::Resets::Entry kMonthCardManagerResetEntry{
    "MonthCardManager", engine::Resets::kFeatures, &MonthCardManager::Reset};

}  // namespace

MonthCardManager& MonthCardManager::Instance() {
  static MonthCardManager ins;
  return ins;
}

void MonthCardManager::Init() {
  // A repeated Init drops the earlier registration first.
  if (leaveHandler_) leaveHandler_();
  leaveHandler_ = Net::SetHandler(&MonthCardManager::OnSMonthCard);
}

void MonthCardManager::Reset() {
  MonthCardManager& ins = Instance();
  // Must run before the assignment, which overwrites the function that removes the handler.
  if (ins.leaveHandler_) ins.leaveHandler_();
  ins = MonthCardManager();
}

void MonthCardManager::ClearRoleState() {
  mCardId = 0;
  mLeftDays = 0;
}

void MonthCardManager::OnSMonthCard(const monthcard::msg::SMonthCard& msg) {
  mCardId = msg.monthCardCfgId;
  mLeftDays = msg.leftDays;
}
