#pragma once
// ActivitiesProvider: the activities' answers in the hub (hub::IActivities): the activity names
// and summaries, the recalls left (RecallMgr), the hot spring's state, records and requests
// (SpringMgr), the invite campaign's questions and the treasure hunt's activity id. The other
// answers keep the interface's defaults until their managers are.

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

  int RecallLeftTimes() override;
  void ShowSpringChatPanelIfCan() override;
  bool SpringBattleTalk(const std::string& url) override;
  int SpringCfgId() override;
  int SpringPitIndex() override;
  int SpringAllTime() override;
  int SpringReduceTime() override;
  std::vector<SpringRecord> SpringRecords() override;
  bool GetSpringCurReward() override;
  bool SpringInterRecords() override;
  bool LeaveSpring() override;
  bool SpringAllPit(int springCfgId, int itemCfgId) override;
  bool SpringPit(int springCfgId, int pit, int itemCfgId) override;
  bool SpringOpen(int springCfgId) override;
  int SpringLeftTime() override;
  void SetTreasureActivityId(int activityId) override;
  int InviteActivityId() override;
  void GetActivityInvite() override;
  void GetActivityInviteInfo(int id) override;
};

}  // namespace activities
