#pragma once
// MonthCardManager: the month card the player holds (a cfg.MonthCardCfg id, below 1 for none;
// a higher id is a higher card) and its days left, as the server last said. The state belongs
// to the session: it is cleared at logout and on a change of role.
//
// Main thread only.

#include <functional>

#include "features/recharge/pay/MonthCardMsg.h"

class MonthCardManager {
 public:
  static MonthCardManager& Instance();
  // Becomes the only handler of SMonthCard.
  void Init();
  // Back to the state at construction, handler left (tests).
  static void Reset();
  void ClearRoleState();

  int MonthCardCfgId() const { return mCardId; }
  int LeftDays() const { return mLeftDays; }

  void OnSMonthCard(const monthcard::msg::SMonthCard& msg);

 private:
  int mCardId = 0;
  int mLeftDays = 0;
  std::function<void()> leaveHandler_;
};
