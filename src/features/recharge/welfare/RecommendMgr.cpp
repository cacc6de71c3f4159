/*
 * Keeps the player's recommender and the two referral counts in step with the server. Init joins
 * the four handlers: SRecommend replaces all three values, each count message its own count, and a
 * successful SSetRecommend the recommender. A request is sent through OnlineMgr, and its result
 * comes back to OnSSetRecommend.
 */
#include "features/recharge/welfare/RecommendMgr.h"

#include "app/AndroidSDKInterface.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

namespace recharge {

using namespace recommend::msg;

engine::Event<const SSetRecommend&> RecommendResultEvent::OnSetRecommendResult{
    "RecommendResultEvent.OnSetRecommendResult"};

void RecommendResultEvent::Reset() {
  OnSetRecommendResult.Clear();
}

namespace {

const engine::Resets::Entry kRecommendResultResetEntry{
    "RecommendResultEvent", engine::Resets::kFeatures, &RecommendResultEvent::Reset};
const engine::Resets::Entry kRecommendMgrResetEntry{"RecommendMgr", engine::Resets::kFeatures,
                                                    &RecommendMgr::Reset};

}  // namespace

RecommendMgr& RecommendMgr::Instance() {
  static RecommendMgr ins;
  return ins;
}

void RecommendMgr::Init() {
  // Leaves earlier joins first, so a second Init does not have each message handled twice.
  removeHandlers();
  RecommendRole = {};
  RecommendedNum = QualifiedRecommendedNum = 0;
  leaveHandlers_ = {
      Net::JoinHandler(&RecommendMgr::OnSRecommend),
      Net::JoinHandler(&RecommendMgr::OnSSetRecommend),
      Net::JoinHandler(&RecommendMgr::OnSRecommendedNumChanged),
      Net::JoinHandler(&RecommendMgr::OnSQualifiedRecommendedNumChanged),
  };
}

void RecommendMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void RecommendMgr::Reset() {
  RecommendMgr& ins = Instance();
  // Has to come before the assignment, which replaces leaveHandlers_ with an empty list and would
  // lose the means to leave.
  ins.removeHandlers();
  ins = RecommendMgr();
}

// The handlers stay joined, so the next role's messages are still received without another Init.
void RecommendMgr::ClearRoleState() {
  RecommendRole = {};
  RecommendedNum = QualifiedRecommendedNum = 0;
  mSetHere = false;
}

bool RecommendMgr::Recommended() const {
  return mSetHere || AuthMgr::Ins().Recommended();
}

std::int64_t RecommendMgr::BeRecommendedRoleId() {
  return AuthMgr::Ins().BeRecommendedRoleId();
}

void RecommendMgr::SetRecommend() {
  AndroidSDKInterface::Instance().SetRecommend();
}

// Sending does not count as set: mSetHere changes only on a successful result, so after a failed
// one another id can be tried.
bool RecommendMgr::SetRecommend(std::int64_t recommendRoleId) {
  if (Recommended()) {
    engine::Log::Error("[SetRecommend] have already recommended");
    return false;
  }
  CSetRecommend req;
  req.recommendRoleId = recommendRoleId;
  OnlineMgr::Ins().Send<SSetRecommend>(req);
  return true;
}

void RecommendMgr::OnSRecommend(const SRecommend& m) {
  RecommendRole = m.recommendRoleInfo;
  RecommendedNum = m.recommendedNum;
  QualifiedRecommendedNum = m.qualifiedRecommendedNum;
}

void RecommendMgr::OnSSetRecommend(const SSetRecommend& m) {
  if (m.result == SSetRecommend::Success) {
    mSetHere = true;
    RecommendRole = m.recommendRoleInfo;
  }
  // Raised for failures too, and after storing, so that a listener already finds Recommended()
  // true on success.
  RecommendResultEvent::OnSetRecommendResult.Raise(m);
}

void RecommendMgr::OnSRecommendedNumChanged(const SRecommendedNumChanged& m) {
  RecommendedNum = m.recommendedNum;
}

void RecommendMgr::OnSQualifiedRecommendedNumChanged(const SQualifiedRecommendedNumChanged& m) {
  QualifiedRecommendedNum = m.qualifiedRecommendedNum;
}

}  // namespace recharge
