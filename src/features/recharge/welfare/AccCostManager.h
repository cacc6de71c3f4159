#pragma once
// AccCostManager: the accumulated spending activity. It mirrors the activity the server reports
// (replaced whole by each SAccCost; SAccCostClose changes only whether it runs), checks a claim
// before sending it, adds a claimed grade on a successful result and passes every result on
// through AccCostEvent. The spending panel lists the grades unclaimed first.
//
// The activity belongs to the role: cleared at logout and on a change of role.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/Event.h"
#include "features/recharge/welfare/AccCostMsg.h"

namespace recharge {

class AccCostEvent {
 public:
  // Every claim result, successful or not.
  static engine::Event<const acccost::msg::SAccCostGetReward&> OnAccCostGetReward;
  static void Reset();
};

class AccCostManager {
 public:
  static AccCostManager& Instance();

  // Joins the handler lists of SAccCost, SAccCostGetReward and SAccCostClose.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  void ClearRoleState();

  std::int32_t mCostCfgId = 0;
  std::int32_t mCostNum = 0;
  std::int32_t mStartTime = 0;
  std::int32_t mEndTime = 0;
  bool mIsOpen = false;
  std::set<std::int32_t> mGotSet;
  std::map<std::int32_t, std::int32_t> mDicItemCfgOrGemCfgId2Num;

  // The grade indexes of the activity's row, unclaimed first, each group by index.
  std::vector<std::int32_t> SortedGrades() const;
  // Claims grade idx: the activity must run, the grade be unclaimed and reached; the first
  // failing check is logged and nothing is sent (false).
  bool AccCostGetReward(int accCostCfgId, int idx);

 private:
  void removeHandlers();
  void OnSAccCost(const acccost::msg::SAccCost& m);
  void OnSAccCostGetReward(const acccost::msg::SAccCostGetReward& m);
  void OnSAccCostClose(const acccost::msg::SAccCostClose& m);

  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace recharge
