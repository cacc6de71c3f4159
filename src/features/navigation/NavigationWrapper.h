#pragma once
// NavigationWrapper: turns a request to be led to a task's target, an activity's NPC, an NPC or
// a spot into a navigation of the controller. It works out the target from the tables and the
// task's state, checks that a team leader may take the team to a faction map, starts the
// navigation, speaks the refusal when nothing can start (once: the task's, the team test's or
// TTS_CAN_NOT_NAVIGATE) and answers a hub::NavData describing the target for the navigation
// panel. It holds no state; callers reach it through the hub (hub::Navigation()).
//
// Main thread only.

#include <string>

#include "engine/Math.h"
#include "hub/INavigation.h"

namespace navigation {

class NavigationWrapper {
 public:
  static constexpr int TTS_CAN_NOT_NAVIGATE = 230;
  static constexpr int TTS_CANNOT_NAV_CUR_TASK = 717;
  static constexpr int TTS_NOT_IN_FACTION = 719;
  static constexpr int TTS_MEMBER_NOT_IN_SAME_FACTION = 720;

  // The states of a task (task.msg.TaskInfo).
  static constexpr int CanGet = 0, InProgress = 1, FinishedNoAward = 2, FinishedAndAwarded = 3,
                       Failed = 4, CanAccept = 5;

  hub::NavData NavigateTask(int taskCfgId);
  hub::NavData NavigateActivity(int activityType);
  hub::NavData NavigateActivityNpc(int npcCfgId);
  hub::NavData NavigateSpot(int spotCfgId);

  // A position as the panel shows it: "(x, y, z)" with one decimal each.
  static std::string PositionText(engine::Vector3 pos);

 private:
  // The team test for a faction map (a leader's team must share the role's faction).
  bool canNavMap(int mapCfgId);
  void navigateNpc(hub::NavData& data, int npcCfgId);
  void navigatePos(hub::NavData& data);
  void speak(int textId);
};

}  // namespace navigation
