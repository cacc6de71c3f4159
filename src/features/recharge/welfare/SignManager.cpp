/*
 * Keeps the client's copy of the sign-in period, fed by four server messages, and guards the two
 * claim requests against it. The info and open reports overwrite their own fields, while the two
 * reward replies update the state and then raise SignEvents for listeners. GetTodaySign derives
 * from that state whether the reminder should be pending. Init must run before server messages can
 * reach the manager.
 */
#include "features/recharge/welfare/SignManager.h"

#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/HintController.h"

namespace recharge {

using namespace sign::msg;

engine::Event<const drop::msg::DropInfo&> SignEvents::OnSEveryDaySignFullReward{
    "SignEvents.OnSEveryDaySignFullReward"};
engine::Event<const SEveryDaySignReward&> SignEvents::onSEveryDaySignReward{
    "SignEvents.onSEveryDaySignReward"};

void SignEvents::Reset() {
  OnSEveryDaySignFullReward.Clear();
  onSEveryDaySignReward.Clear();
}

namespace {

const engine::Resets::Entry kSignEventsResetEntry{"SignEvents", engine::Resets::kFeatures,
                                                  &SignEvents::Reset};
const engine::Resets::Entry kSignManagerResetEntry{"SignManager", engine::Resets::kFeatures,
                                                   &SignManager::Reset};

}  // namespace

SignManager& SignManager::Instance() {
  static SignManager ins;
  return ins;
}

// The old handlers are removed first, so calling this again replaces the registrations instead of
// stacking them.
void SignManager::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&SignManager::onSEveryDaySignFullReward),
      Net::SetHandler(&SignManager::onSEveryDaySignInfo),
      Net::SetHandler(&SignManager::onSEveryDaySignOpen),
      Net::SetHandler(&SignManager::onSEveryDaySignReward),
  };
}

void SignManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// The handlers must leave before the assignment: it replaces leaveHandlers_, and the functions
// that undo the registrations would be lost uncalled.
void SignManager::Reset() {
  SignManager& ins = Instance();
  ins.removeHandlers();
  ins = SignManager();
}

// The handlers stay registered, so reports for the next role still arrive. With mIsOpen false,
// GetTodaySign answers false until a new open report.
void SignManager::ClearRoleState() {
  mHasRewardIndexes.clear();
  mFullReward = mIsReplenished = mIsOpen = false;
  mCfgId = mCurRewardIndex = beginTime = endTime = 0;
}

// With today's index 2 and days 0 and 1 taken, an open period gives true; once 2 is inserted it
// gives false.
bool SignManager::GetTodaySign() const {
  return mIsOpen && mHasRewardIndexes.count(mCurRewardIndex) == 0;
}

void SignManager::ShowHint() {
  HintController* hints = HintController::Instance();
  if (hints == nullptr) return;
  if (GetTodaySign())
    hints->ActivateHint(HintController::HintType::Sign);
  else
    hints->FreezeHint(HintController::HintType::Sign);
}

// Neither the make-up's use nor its price is tested here; SignPanel does that before it calls. The
// state changes when the reply arrives, not on sending.
bool SignManager::onCEveryDaySignReward(int index) {
  if (!mIsOpen) {
    engine::Log::Error("[SignManager.onCEveryDaySignReward] is not open");
    return false;
  }
  if (mHasRewardIndexes.count(index) != 0) {
    engine::Log::Error("[SignManager.onCEveryDaySignReward] has reward");
    return false;
  }
  CEveryDaySignReward req;
  req.rewardIndex = index;
  OnlineMgr::Ins().Send<SEveryDaySignReward>(req);
  return true;
}

bool SignManager::onCEveryDaySignFullReward() {
  const cfg::EveryDaySignCfg* row = cfg::EveryDaySignCfg::Get(mCfgId);
  // Compares counts: a row of seven dropIds needs seven taken indexes, and the set cannot count a
  // day twice.
  if (row == nullptr || mHasRewardIndexes.size() != row->dropIds.size()) {
    engine::Log::Error("[SignManager.onCEveryDaySignFullReward] is not all");
    return false;
  }
  if (mFullReward) {
    engine::Log::Error("[SignManager.onCEveryDaySignFullReward] has reward");
    return false;
  }
  OnlineMgr::Ins().Send<SEveryDaySignFullReward>(CEveryDaySignFullReward{});
  return true;
}

void SignManager::onSEveryDaySignInfo(const SEveryDaySignInfo& m) {
  mHasRewardIndexes = m.hasRewardIndexes;
  mFullReward = m.fullReward;
  mIsReplenished = m.isReplenished;
  beginTime = m.beginTime;
  endTime = m.endTime;
  // The reminder depends on the taken days from this message and on the open flag and today's
  // index from the other, so both handlers refresh it.
  ShowHint();
}

void SignManager::onSEveryDaySignOpen(const SEveryDaySignOpen& m) {
  mIsOpen = m.isOpen;
  mCfgId = m.cfgId;
  mCurRewardIndex = m.curRewardIndex;
  ShowHint();
}

void SignManager::onSEveryDaySignReward(const SEveryDaySignReward& m) {
  // A reward for another day than today can only be the make-up: with today at 4, a reply for day
  // 2 marks it used.
  if (m.rewardIndex != mCurRewardIndex) mIsReplenished = true;
  mHasRewardIndexes.insert(m.rewardIndex);
  // Raised after the insert, so a listener that reads the manager already sees the day as taken.
  SignEvents::onSEveryDaySignReward.Raise(m);
  if (!GetTodaySign())
    if (HintController* hints = HintController::Instance())
      hints->FreezeHint(HintController::HintType::Sign);
}

void SignManager::onSEveryDaySignFullReward(const SEveryDaySignFullReward& m) {
  mFullReward = true;
  SignEvents::OnSEveryDaySignFullReward.Raise(m.dropInfo);
}

}  // namespace recharge
