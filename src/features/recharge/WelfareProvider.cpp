/*
 * Answers the hub's welfare questions by passing each one to the manager that owns the data. The
 * provider has no fields of its own; it looks up the singleton at every call, so an answer is as
 * fresh as the manager's last update. Periods are returned as copies that do not follow later
 * changes. Requests such as GetSystemTime and ActivityRankList return nothing, and their results
 * have to be picked up elsewhere.
 */
#include "features/recharge/WelfareProvider.h"

#include <memory>

#include "features/recharge/notice/NoticeManager.h"
#include "features/recharge/pay/PrivilegeCardManager.h"
#include "features/recharge/pay/RechargeManager.h"
#include "features/recharge/welfare/AccCostManager.h"
#include "features/recharge/welfare/ActivityNoticeMgr.h"
#include "features/recharge/welfare/FundManager.h"
#include "features/recharge/welfare/OnlineTimeTaskManager.h"
#include "features/recharge/welfare/RechargeActivityManager.h"
#include "features/recharge/welfare/SignManager.h"

namespace recharge {

void WelfareProvider::Install() {
  hub::Hub::Install<hub::IWelfare>(std::make_shared<WelfareProvider>(), hub::IWelfare::kAnsweredBy);
}

void WelfareProvider::GetSystemTime() {
  NoticeManager::Instance().GetSystemTime();
}

// Gives the last time the server sent, without asking for a new one or counting on from it. After
// the role state is cleared it is 0 until the next answer to GetSystemTime().
int WelfareProvider::SystemTime() {
  return NoticeManager::Instance().SystemTime();
}

bool WelfareProvider::RechargeEnabled() {
  return RechargeManager::Instance().enable();
}

bool WelfareProvider::IsShowFirst() {
  return RechargeManager::Instance().isShowFirst();
}

int WelfareProvider::RebateRMB() {
  return RechargeManager::Instance().RebateRMB();
}

void WelfareProvider::GetRebate() {
  RechargeManager::Instance().GetRebate();
}

bool WelfareProvider::OneRMBHadRecharge() {
  return RechargeManager::Instance().oneRMbHadRecharge();
}

int WelfareProvider::PrivilegeCardExtraGrabTimes() {
  return PrivilegeCardManager::Instance().getExtraGrabTimes();
}

bool WelfareProvider::OpenGoodShop() {
  return RechargeActivityManager::Instance().openGoodShop;
}

bool WelfareProvider::OpenBetterShop() {
  return RechargeActivityManager::Instance().openBetterShop;
}

// The managers store a start and a duration, while a Period carries a start and an end: openTime
// 1000 with durationTime 600 gives begin 1000 and end 1600. The permanent activity has no times,
// so begin and end keep the defaults of Period.
hub::IWelfare::Period WelfareProvider::RechargeActivity(Recharge kind) {
  const RechargeActivityManager& mgr = RechargeActivityManager::Instance();
  Period p;
  switch (kind) {
    case Recharge::Permanent:
      p.id = mgr.PermanentActivity.Activity;
      break;
    case Recharge::Everyday:
      p.id = mgr.CurrentEverydayActivity.Activity;
      p.begin = mgr.CurrentEverydayActivity.openTime;
      p.end = p.begin + mgr.CurrentEverydayActivity.durationTime;
      break;
    case Recharge::Stage:
      p.id = mgr.CurrentStageActivity.Activity;
      p.begin = mgr.CurrentStageActivity.openTime;
      p.end = p.begin + mgr.CurrentStageActivity.durationTime;
      break;
  }
  // Open follows from the id alone: 0 is closed, 1 and above is open. The clock is not consulted,
  // so a caller who cares about the times must compare begin and end itself.
  p.open = p.id >= 1;
  return p;
}

int WelfareProvider::StageActivityId() {
  return RechargeActivityManager::Instance().CurrentStageActivity.Activity;
}

int WelfareProvider::FundActivityId() {
  return FundManager::Instance().CurrentFundActivity.Activity;
}

void WelfareProvider::ShowFundHint() {
  FundManager::Instance().ShowFundHint();
}

// Here open is the manager's own flag, not derived from the id as in RechargeActivity(), and the
// end is stored ready made. The named fields must stay in the order Period declares them, or this
// does not compile.
hub::IWelfare::Period WelfareProvider::AccCost() {
  const AccCostManager& mgr = AccCostManager::Instance();
  return {.id = mgr.mCostCfgId, .open = mgr.mIsOpen, .begin = mgr.mStartTime, .end = mgr.mEndTime};
}

hub::IWelfare::Period WelfareProvider::Sign() {
  const SignManager& mgr = SignManager::Instance();
  return {.id = mgr.mCfgId, .open = mgr.mIsOpen, .begin = mgr.beginTime, .end = mgr.endTime};
}

hub::IWelfare::Period WelfareProvider::OnlineTime() {
  const OnlineTimeTaskManager& mgr = OnlineTimeTaskManager::Instance();
  return {.id = mgr.CfgId, .open = mgr.IsOpen, .begin = mgr.beginTime, .end = mgr.endTime};
}

void WelfareProvider::ActivityRankList() {
  ActivityNoticeMgr::Instance().ActivityRankList();
}

}  // namespace recharge
