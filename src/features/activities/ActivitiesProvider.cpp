#include "features/activities/ActivitiesProvider.h"

#include <memory>

#include "features/activities/ActivityManager.h"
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
