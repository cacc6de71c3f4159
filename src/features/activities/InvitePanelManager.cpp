/*
 * Keeps the server's latest invite replies in public fields that the panel reads directly.
 * Requests go out through OnlineMgr without touching those fields; the reply handlers overwrite
 * them. Of the three replies, only the claim's raises an event. Init must run before replies can
 * arrive here, and Reset undoes it.
 */
#include "features/activities/InvitePanelManager.h"

#include "engine/Resets.h"
#include "features/activities/ActivityMsg.h"
#include "hub/InviteEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace activity::msg;

namespace {

const engine::Resets::Entry kMgrEntry{"InvitePanelManager", engine::Resets::kFeatures,
                                      &InvitePanelManager::Reset};

}  // namespace

InvitePanelManager& InvitePanelManager::Instance() {
  static InvitePanelManager ins;
  return ins;
}

void InvitePanelManager::Reset() {
  InvitePanelManager& ins = Instance();
  // Must come before the assignment, which replaces leaveHandlers_ with an empty list and would
  // lose the calls that take the handlers off.
  ins.removeHandlers();
  ins = InvitePanelManager();
}

void InvitePanelManager::Init() {
  // Lets Init run again without keeping the earlier removal calls.
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&InvitePanelManager::onSGetActivityInvite),
      Net::SetHandler(&InvitePanelManager::onSGetActivityInviteInfo),
      Net::SetHandler(&InvitePanelManager::onSActivityInviteReceiveReward),
  };
}

void InvitePanelManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void InvitePanelManager::GetActivityInvite() {
  OnlineMgr::Ins().Send(CGetActivityInvite{});
}

void InvitePanelManager::GetActivityInviteInfo(int id) {
  CGetActivityInviteInfo req;
  req.activityId = id;
  OnlineMgr::Ins().Send(req);
}

void InvitePanelManager::GetActivityInviteReceiveReward(int id) {
  CActivityInviteReceiveReward req;
  req.activityId = id;
  OnlineMgr::Ins().Send(req);
}

void InvitePanelManager::onSGetActivityInvite(const SGetActivityInvite& msg) {
  activityIdList = msg.activityIdList;
  // front() on an empty list is undefined, so the check also protects the read.
  if (!activityIdList.empty()) activityId = activityIdList.front();
}

void InvitePanelManager::onSGetActivityInviteInfo(const SGetActivityInviteInfo& msg) {
  activityId = msg.activityId;
  inviteCount = msg.inviteCount;
  receiveRewardList = msg.receiveRewardList;
  shareAppUrl = msg.shareAppUrl;
  currentReward = msg.currentReward;
}

void InvitePanelManager::onSActivityInviteReceiveReward(const SActivityInviteReceiveReward& msg) {
  activityId = msg.activityId;
  receiveRewardList = msg.receiveRewardList;
  rewardIdList = msg.rewardIdList;
  // Raised last, because the listener reads rewardIdList straight from this object.
  InviteEvent::onActivityInviteReceiveReward.Raise();
}
