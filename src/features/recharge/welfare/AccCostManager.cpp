/*
 * Keeps the client's copy of the spending activity and guards the claims made on it. The handlers
 * joined by Init feed the copy: one replaces it, one adds a claimed grade, one changes the open
 * flag. SortedGrades and AccCostGetReward read that copy together with the config row. Sending a
 * claim changes nothing here; a grade counts as claimed only once the server's success arrives.
 */
#include "features/recharge/welfare/AccCostManager.h"

#include <algorithm>
#include <string>

#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

namespace recharge {

using namespace acccost::msg;

engine::Event<const SAccCostGetReward&> AccCostEvent::OnAccCostGetReward{
    "AccCostEvent.OnAccCostGetReward"};

void AccCostEvent::Reset() {
  OnAccCostGetReward.Clear();
}

namespace {

const engine::Resets::Entry kAccCostEventResetEntry{"AccCostEvent", engine::Resets::kFeatures,
                                                    &AccCostEvent::Reset};
const engine::Resets::Entry kAccCostManagerResetEntry{"AccCostManager", engine::Resets::kFeatures,
                                                      &AccCostManager::Reset};

}  // namespace

AccCostManager& AccCostManager::Instance() {
  static AccCostManager ins;
  return ins;
}

void AccCostManager::Init() {
  // Leaving first makes Init repeatable: the assignment below would otherwise drop the old leave
  // functions uncalled, with their handlers still joined.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&AccCostManager::OnSAccCost),
      Net::JoinHandler(&AccCostManager::OnSAccCostGetReward),
      Net::JoinHandler(&AccCostManager::OnSAccCostClose),
  };
}

void AccCostManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void AccCostManager::Reset() {
  AccCostManager& ins = Instance();
  // Must come before the assignment, which overwrites leaveHandlers_ and with it the means to
  // leave.
  ins.removeHandlers();
  ins = AccCostManager();
}

// The handlers stay joined, so the next role's SAccCost still fills the copy.
void AccCostManager::ClearRoleState() {
  mCostCfgId = mCostNum = mStartTime = mEndTime = 0;
  mIsOpen = false;
  mGotSet.clear();
  mDicItemCfgOrGemCfgId2Num.clear();
}

std::vector<std::int32_t> AccCostManager::SortedGrades() const {
  std::vector<std::int32_t> grades;
  const cfg::AccCostCfg* row = cfg::AccCostCfg::Get(mCostCfgId);
  if (row == nullptr) return grades;
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(row->accCostList.size()); ++k)
    grades.push_back(k);
  // Stable, so both groups keep index order: five grades with 0 and 2 claimed come out as 1, 3, 4,
  // 0, 2.
  std::stable_partition(grades.begin(), grades.end(),
                        [this](std::int32_t k) { return mGotSet.count(k) == 0; });
  return grades;
}

// accCostCfgId only picks the row; the open flag, the claimed grades and the amount are those of
// the current activity, so the id passed should be mCostCfgId.
bool AccCostManager::AccCostGetReward(int accCostCfgId, int idx) {
  if (!mIsOpen) {
    engine::Log::Error("[AccCostManager.AccCostGetReward] not open , accCostCfgId=" +
                       std::to_string(accCostCfgId));
    return false;
  }
  if (mGotSet.count(idx) != 0) {
    engine::Log::Error("[AccCostManager.AccCostGetReward] already received , gears=" +
                       std::to_string(idx));
    return false;
  }
  const cfg::AccCostCfg* row = cfg::AccCostCfg::Get(accCostCfgId);
  // A grade the table does not hold is never reached.
  if (row == nullptr || idx < 0 || idx >= static_cast<int>(row->accCostList.size()) ||
      mCostNum < row->accCostList[idx].costNum) {
    engine::Log::Error("[AccCostManager.AccCostGetReward] Unsatisfactory condition");
    return false;
  }
  CAccCostGetReward req;
  req.costCfgId = accCostCfgId;
  req.gears = idx;
  OnlineMgr::Ins().Send<SAccCostGetReward>(req);
  return true;
}

void AccCostManager::OnSAccCost(const SAccCost& m) {
  mCostCfgId = m.costCfgId;
  mCostNum = m.costNum;
  mEndTime = m.endTime;
  mStartTime = m.startTime;
  mIsOpen = m.isOpen;
  mGotSet = m.gotSet;
  mDicItemCfgOrGemCfgId2Num = m.itemOrGemCostNum;
}

void AccCostManager::OnSAccCostGetReward(const SAccCostGetReward& m) {
  // Inserted before the event is raised, so a listener that calls SortedGrades already finds the
  // grade among the claimed.
  if (m.result == SAccCostGetReward::Success) mGotSet.insert(m.gears);
  AccCostEvent::OnAccCostGetReward.Raise(m);
}

void AccCostManager::OnSAccCostClose(const SAccCostClose& m) {
  mIsOpen = m.isOpen;
}

}  // namespace recharge
