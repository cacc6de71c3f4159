/*
 * Mirrors the online-time activity in one instance and checks claims before they go out. The open
 * and info messages fill the state separately: one brings the open flag and the table row, the
 * other the claimed set and the counted seconds. IsDue joins the two, comparing the running count
 * with the row's minutes, and rewardIndex sends only after it agrees. The answer to a claim marks
 * the task and raises the reward event. Init has to run before the handlers can receive messages.
 */
#include "features/recharge/welfare/OnlineTimeTaskManager.h"

#include <cmath>

#include "config/RechargeTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

namespace recharge {

using namespace onlinetime::msg;

engine::Event<bool> OnlineTimeTaskEvents::OnOpenOrClose{"OnlineTimeTaskEvents.OnOpenOrClose"};
engine::Event<int, const drop::msg::DropInfo&> OnlineTimeTaskEvents::OnReward{
    "OnlineTimeTaskEvents.OnReward"};

void OnlineTimeTaskEvents::Reset() {
  OnOpenOrClose.Clear();
  OnReward.Clear();
}

namespace {

const engine::Resets::Entry kOnlineEventsResetEntry{
    "OnlineTimeTaskEvents", engine::Resets::kFeatures, &OnlineTimeTaskEvents::Reset};
const engine::Resets::Entry kOnlineManagerResetEntry{
    "OnlineTimeTaskManager", engine::Resets::kFeatures, &OnlineTimeTaskManager::Reset};

}  // namespace

OnlineTimeTaskManager& OnlineTimeTaskManager::Instance() {
  static OnlineTimeTaskManager ins;
  return ins;
}

void OnlineTimeTaskManager::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&OnlineTimeTaskManager::onSOnlineTimeReward),
      Net::SetHandler(&OnlineTimeTaskManager::onSOnlineTimeOpen),
      Net::SetHandler(&OnlineTimeTaskManager::onSOnlineTimeInfo),
  };
}

void OnlineTimeTaskManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void OnlineTimeTaskManager::Reset() {
  OnlineTimeTaskManager& ins = Instance();
  // The handlers leave before the assignment, since it replaces leaveHandlers_ and the calls
  // stored there would be lost unrun.
  ins.removeHandlers();
  ins = OnlineTimeTaskManager();
}

void OnlineTimeTaskManager::ClearRoleState() {
  IsOpen = false;
  CfgId = TotalOnlineTime = beginTime = endTime = 0;
  StartTime = 0;
  hasRewardIndexes.clear();
}

double OnlineTimeTaskManager::OnlineSeconds() const {
  // The server's total is a snapshot, so the real time passed since it came is added: 600 reported
  // at clock 50.0 gives 612.5 at clock 62.5.
  return TotalOnlineTime + (engine::Clock::RealTime() - StartTime);
}

double OnlineTimeTaskManager::NeededSeconds(std::int32_t cfgId, int index) {
  const cfg::TimeTaskCfg* row = cfg::TimeTaskCfg::Get(cfgId);
  if (row == nullptr || index < 0 || index >= static_cast<int>(row->tasks.size())) return 0;
  return static_cast<double>(row->tasks[index].onlineTime * 60);
}

// The index is checked here as well because NeededSeconds answers 0 for a missing task, which
// would pass the comparison.
bool OnlineTimeTaskManager::IsDue(int index) const {
  const cfg::TimeTaskCfg* row = cfg::TimeTaskCfg::Get(CfgId);
  // A task the table does not hold is never due.
  if (row == nullptr || index < 0 || index >= static_cast<int>(row->tasks.size())) return false;
  return OnlineSeconds() >= NeededSeconds(CfgId, index);
}

// Fractions of a second are dropped: 125.5 gives 2 minutes 5 seconds, 59.9 gives 59 seconds with
// underMinute set, and exactly 60 gives 1 minute 0 seconds.
OnlineTimeTaskManager::Left OnlineTimeTaskManager::Split(double remaining) {
  Left left;
  if (remaining / 60 < 1) {
    left.underMinute = true;
    left.seconds = static_cast<int>(remaining);
    return left;
  }
  left.minutes = static_cast<int>(remaining / 60);
  left.seconds = static_cast<int>(std::fmod(remaining, 60.0));
  return left;
}

bool OnlineTimeTaskManager::rewardIndex(int index) {
  if (!IsOpen) {
    engine::Log::Error("[OnlineTimeTaskManager.rewardIndex] is not open");
    return false;
  }
  if (hasRewardIndexes.count(index) != 0) {
    engine::Log::Error("[OnlineTimeTaskManager.rewardIndex] has reward");
    return false;
  }
  if (!IsDue(index)) {
    engine::Log::Error("[OnlineTimeTaskManager.rewardIndex] time not enough");
    return false;
  }
  COnlineTimeReward req;
  req.rewardIndex = index;
  // Nothing is marked as claimed here; hasRewardIndexes changes when SOnlineTimeReward arrives, so
  // a true result means only that the request was handed over.
  OnlineMgr::Ins().Send<SOnlineTimeReward>(req);
  return true;
}

void OnlineTimeTaskManager::onSOnlineTimeInfo(const SOnlineTimeInfo& m) {
  hasRewardIndexes = m.hasRewardIndexes;
  TotalOnlineTime = m.totalOnlineTime;
  StartTime = engine::Clock::RealTime();
  beginTime = m.beginTime;
  endTime = m.endTime;
}

void OnlineTimeTaskManager::onSOnlineTimeOpen(const SOnlineTimeOpen& m) {
  IsOpen = m.isOpen;
  CfgId = m.cfgId;
  OnlineTimeTaskEvents::OnOpenOrClose.Raise(m.isOpen);
}

void OnlineTimeTaskManager::onSOnlineTimeReward(const SOnlineTimeReward& m) {
  hasRewardIndexes.insert(m.rewardIndex);
  OnlineTimeTaskEvents::OnReward.Raise(m.rewardIndex, m.dropInfo);
}

}  // namespace recharge
