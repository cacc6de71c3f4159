/*
 * Forwards the hub's questions about activities to the manager singletons of this feature and
 * keeps no state of its own, so an answer is as current as the manager behind it. Names and texts
 * go to ActivityManager, the rest to the recall, spring, invite and treasure-hunt managers. Some
 * requests return a constant true, which says only that the call was handed on. LeaveSpring and
 * SpringOpen do return a real outcome.
 */
#include "features/activities/ActivitiesProvider.h"

#include <memory>

#include "features/activities/ActivityManager.h"
#include "features/activities/RecallMgr.h"
#include "features/activities/SpringMgr.h"
#include "features/activities/InvitePanelManager.h"
#include "features/activities/TreasureHuntMgr.h"

namespace activities {

void ActivitiesProvider::Install() {
  hub::Hub::Install<hub::IActivities>(std::make_shared<ActivitiesProvider>(),
                                      hub::IActivities::kAnsweredBy);
}

std::string ActivitiesProvider::ActivityTTSName(int activityId) {
  return ActivityManager::Instance().getActivityTTSName(activityId);
}

std::string ActivitiesProvider::ActivityName(int activityId) {
  return ActivityManager::Instance().getActivityName(activityId);
}

std::string ActivitiesProvider::ActivityInfo(int activityId) {
  return ActivityManager::Instance().getInfo(activityId);
}

std::string ActivitiesProvider::ActivityHowToPlay(int activityId) {
  return ActivityManager::Instance().getHowToPlay(activityId);
}

int ActivitiesProvider::RecallLeftTimes() {
  return RecallMgr::Instance().LeftTimes();
}

// The true means that the talk was passed to SpringMgr, not that anything was sent or accepted.
bool ActivitiesProvider::SpringBattleTalk(const std::string& url) {
  SpringMgr::Instance().SpringBattleTalk(url);
  return true;
}

void ActivitiesProvider::ShowSpringChatPanelIfCan() {
  SpringMgr::Instance().ShowSpringChatPanelIfCan();
}

int ActivitiesProvider::SpringCfgId() {
  return SpringMgr::Instance().GetRoleSpring().springCfgId;
}

int ActivitiesProvider::SpringPitIndex() {
  return SpringMgr::Instance().GetRoleSpring().pit;
}

int ActivitiesProvider::SpringAllTime() {
  return SpringMgr::Instance().GetAllTime();
}

int ActivitiesProvider::SpringReduceTime() {
  return SpringMgr::Instance().ReduceTime();
}

// Copies the records into the hub's own struct, so callers need no spring types. The braces fill
// SpringRecord by position: a change to its field order must be repeated here.
std::vector<hub::IActivities::SpringRecord> ActivitiesProvider::SpringRecords() {
  std::vector<SpringRecord> out;
  for (const auto& r : SpringMgr::Instance().GetSpringRecordRoleInfos())
    out.push_back({r.roleName, r.roleNamePinYin, r.ifChallengeRole, r.won});
  return out;
}

bool ActivitiesProvider::GetSpringCurReward() {
  SpringMgr::Instance().GetSpringCurReward();
  return true;
}

bool ActivitiesProvider::SpringInterRecords() {
  SpringMgr::Instance().SpirngInterRecord();
  return true;
}

// Narrows the manager's reason to yes or no: Refusal::None gives true, and any other refusal gives
// false with the reason dropped.
bool ActivitiesProvider::LeaveSpring() {
  return SpringMgr::Instance().LeaveSpring() == SpringMgr::Refusal::None;
}

bool ActivitiesProvider::SpringAllPit(int springCfgId, int itemCfgId) {
  SpringMgr::Instance().SpringAllPit(springCfgId, itemCfgId);
  return true;
}

bool ActivitiesProvider::SpringPit(int springCfgId, int pit, int itemCfgId) {
  SpringMgr::Instance().SpringPit(springCfgId, pit, itemCfgId);
  return true;
}

// A spring that the manager has no info for counts as closed. ActivityManager relies on this when
// it asks about every row of the spring table.
bool ActivitiesProvider::SpringOpen(int springCfgId) {
  const spring::msg::SpringInfo* info = SpringMgr::Instance().GetSpringInfo(springCfgId);
  return info != nullptr && info->open;
}

int ActivitiesProvider::SpringLeftTime() {
  return SpringMgr::Instance().GetLeftTime();
}

// Reads the manager's field directly and sends no request; GetActivityInvite is the separate call
// for that.
int ActivitiesProvider::InviteActivityId() {
  return InvitePanelManager::Instance().activityId;
}

void ActivitiesProvider::GetActivityInvite() {
  InvitePanelManager::Instance().GetActivityInvite();
}

void ActivitiesProvider::GetActivityInviteInfo(int id) {
  InvitePanelManager::Instance().GetActivityInviteInfo(id);
}

void ActivitiesProvider::SetTreasureActivityId(int activityId) {
  TreasureHuntMgr::Instance().SetTreasureActivityId(activityId);
}

}  // namespace activities
