#pragma once
// RechargeActivityManager: the client's side of the three recharge reward activities. In each
// the player recharges to reach grades (an amount and a reward); the server reports the amount
// counted within the activity and the grades already taken, and the player claims each reached
// grade once.
//   - Permanent: everything the role has recharged; the cfg.AccumulateRechargeCfg row of the
//     server's activity id (claims need it to be the Consts PERMANENT_RECHARGE_CFG_ID).
//   - Everyday: today's recharge; the reward list of the cfg.EverydayRechargeCfg row's day entry
//     at position WhichDay.
//   - Stage: the running time-limited activity's cfg.AccumulateRechargeCfg row.
// An activity id below 1 means none of that kind runs. Amounts are hundredths of the money unit.
//
// The manager derives each grade's state (SortGifts), keeps the three recharge reminders of the
// hint controller up to date, checks claims locally before it sends them, and keeps the two
// shop switches of the permanent activity: a reached grade (placeholders of amount -1 never
// count) whose openShopType is the good or the better shop opens it; the switches follow the
// amount both ways, so a smaller amount shuts them again. What happened is raised through
// RechargeActivityEvents for the recharge activity panel.
//
// The state belongs to the role: cleared at logout and at a change of role (ClearRoleState).
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/Event.h"
#include "features/recharge/pay/RechargeMsg.h"

namespace recharge {

// Raised by the recharge activity manager after it has stored what arrived.
class RechargeActivityEvents {
 public:
  static engine::Event<> OnEverydayRechargeActivityChange;
  static engine::Event<> OnAddNewEverydayRechargeNumber;
  static engine::Event<const drop::msg::DropInfo&> OnGetEverydayRechargeReward;
  static engine::Event<> OnStageRechargeActivityChange;
  static engine::Event<> OnAddNewStageRechargeNumber;
  static engine::Event<const drop::msg::DropInfo&> OnGetStageRechargeReward;
  static engine::Event<> OnPermanentRechargeActivityChange;
  static engine::Event<> OnAddNewPermanentRechargeNumber;
  static engine::Event<const drop::msg::DropInfo&> OnGetPermanentRechargeReward;
  static void Reset();
};

class RechargeActivityManager {
 public:
  enum class RechargeActivityType { Permanent = 0, Everyday = 1, Stage = 2 };
  enum class GiftState { CanGet = 0, NoReach = 1, HadGet = 2 };

  struct PermanentRecharge {
    std::int32_t Activity = 0;
    std::int32_t RechargeNumber = 0;
    std::set<std::int32_t> GotSet;
  };
  struct EverydayRecharge {
    std::int32_t Activity = 0;
    std::int32_t RechargeNumber = 0;
    std::int32_t WhichDay = 0;
    std::set<std::int32_t> GotSet;
    std::int32_t openTime = 0;
    std::int32_t durationTime = 0;
  };
  struct StageRecharge {
    std::int32_t Activity = 0;
    std::int32_t RechargeNumber = 0;
    std::set<std::int32_t> GotSet;
    std::int32_t openTime = 0;
    std::int32_t durationTime = 0;
  };
  // One grade of a kind's list: its amount (-1: a placeholder, never offered) and its reward.
  struct Grade {
    std::int32_t rechargeNumber = 0;
    std::int32_t dropId = 0;
  };

  static RechargeActivityManager& Instance();

  // Becomes the only handler of the nine server messages of the activities.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets the three activities and the shop switches (the handlers stay).
  void ClearRoleState();

  PermanentRecharge PermanentActivity;
  EverydayRecharge CurrentEverydayActivity;
  StageRecharge CurrentStageActivity;
  // Grade index to state for the kind sorted last, in ascending index order.
  std::map<std::int32_t, GiftState> SorkGifts;
  // The kind the recharge activity panel shows (its own to write and read).
  RechargeActivityType PanelType = RechargeActivityType::Permanent;
  bool openGoodShop = false;
  bool openBetterShop = false;

  // The grade list of a kind's current activity (empty without its table row or day entry).
  std::vector<Grade> Grades(RechargeActivityType type) const;
  // The kind's activity id, amount and taken set.
  std::int32_t ActivityOf(RechargeActivityType type) const;
  std::int32_t AmountOf(RechargeActivityType type) const;
  const std::set<std::int32_t>& GotSetOf(RechargeActivityType type) const;

  // Refills SorkGifts for one kind: placeholders skipped; taken HadGet, above the amount NoReach,
  // else CanGet.
  void SortGifts(RechargeActivityType type);
  // Claims one grade: checks the activity, the grade, its reward, the amount and that it is not
  // taken, in that order; the first failing check is logged and nothing is sent (false).
  bool GetTodayRechargeReward(int whichGrade);
  bool GetStageRechargeReward(int whichGrade);
  bool GetPermanentRechargeReward(int whichGrade);
  // Recomputes the shop switches from the permanent activity's amount.
  void openShop();

 private:
  bool Claim(RechargeActivityType type, int whichGrade);
  void HintFullState(RechargeActivityType type);
  void HintNewAmount(RechargeActivityType type);
  void HintClaimed(RechargeActivityType type);
  bool AnyCanGet(RechargeActivityType type);
  void removeHandlers();

  void OnSTodayRecharge(const msg::STodayRecharge& m);
  void OnSAddNewTodayRecharge(const msg::SAddNewTodayRecharge& m);
  void OnSGetTodayRechargeReward(const msg::SGetTodayRechargeReward& m);
  void OnSStageRecharge(const msg::SStageRecharge& m);
  void OnSAddNewStageRecharge(const msg::SAddNewStageRecharge& m);
  void OnSGetStageRechargeReward(const msg::SGetStageRechargeReward& m);
  void OnSPermanentRecharge(const msg::SPermanentRecharge& m);
  void OnSAddNewPermanentRecharge(const msg::SAddNewPermanentRecharge& m);
  void OnSGetPermanentRechargeReward(const msg::SGetPermanentRechargeReward& m);

  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace recharge
