#pragma once
// FundManager: the growth fund. A holder of the required month card (Consts
// BUY_FUND_NEED_MONTHCARD_LEVEL_ID) buys the current fund once for its cfg.FundCfg buyPrice in
// gold; then each grade (a role level, optionally a combat power, and a reward) is claimed once
// when the role reaches it. Grades whose needLevel is -1 carry no reward and are never listed.
//
// The manager mirrors the fund the server reports, derives each grade's state and their spoken
// order (not bought, claimable, not reached, claimed; each group by grade), keeps the fund
// reminder of the hint controller (the role asks again on each level or combat change through
// the hub), and checks purchases and claims before sending them. FundEvents tells the fund
// panel what happened.
//
// The month card held is asked of the month card's owner through MonthCardSource (no card until
// one is set). The fund belongs to the role: cleared at logout and on a change of role.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/Event.h"
#include "features/recharge/welfare/FundMsg.h"

namespace cfg {
struct FundCfg;
}

namespace recharge {

class FundEvents {
 public:
  static engine::Event<> OnBuyFund;
  static engine::Event<const drop::msg::DropInfo&> OnGetFundReward;
  static void Reset();
};

class FundManager {
 public:
  enum class GiftState { NotBuy = 0, CanGet = 1, NoReach = 2, HadGet = 3 };
  struct Fund {
    std::int32_t Activity = 0;
    bool HadBuy = false;
    std::set<std::int32_t> GotSet;
  };

  static FundManager& Instance();

  // Becomes the only handler of SFund, SBuyFund and SGetFundReward.
  void Init();
  // Back to the state at construction, handlers and month card source left (tests).
  static void Reset();
  void ClearRoleState();

  // The month card the role holds (its cfg id; 0: none).
  static void SetMonthCardSource(std::function<int()> source);
  static int HeldMonthCard();

  Fund CurrentFundActivity;
  std::map<std::int32_t, GiftState> SorkGifts;

  // The current fund's row (nullptr: none current or no row).
  const cfg::FundCfg* CurrentCfg() const;
  // Refills SorkGifts from the current fund, the role's level and combat power.
  void SortGifts();
  // The grades of SorkGifts in their spoken order.
  std::vector<std::int32_t> SortedGrades() const;
  // A holder of the required month card: may buy.
  static bool HoldsRequiredCard();
  // Sets the fund reminder: pending while a reachable grade is unclaimed; untouched without a
  // bought current fund.
  void ShowFundHint();
  // The purchase and a claim, checked in order; the first failing check is logged and nothing
  // is sent (false).
  bool BuyFund();
  bool GetFundReward(int whichGrade);

 private:
  void removeHandlers();
  void OnSFund(const fund::msg::SFund& m);
  void OnSBuyFund(const fund::msg::SBuyFund& m);
  void OnSGetFundReward(const fund::msg::SGetFundReward& m);

  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace recharge
