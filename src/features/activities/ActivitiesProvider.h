#pragma once
// ActivitiesProvider: the activities' answers in the hub (hub::IActivities). Of them the
// activity names and summaries, the invite campaign's questions and the treasure hunt's activity
// id are built; the other answers keep the interface's defaults until their managers are.

#include "hub/IActivities.h"

namespace activities {

class ActivitiesProvider : public hub::IActivities {
 public:
  // Installs it as the hub's activities, by the ActivityManager row.
  static void Install();

  std::string ActivityTTSName(int activityId) override;
  std::string ActivityName(int activityId) override;
  std::string ActivityInfo(int activityId) override;
  std::string ActivityHowToPlay(int activityId) override;
  void SetTreasureActivityId(int activityId) override;
  int InviteActivityId() override;
  void GetActivityInvite() override;
  void GetActivityInviteInfo(int id) override;
};

}  // namespace activities
