#pragma once
// OnlineTimeTaskManager: the online-time rewards. It mirrors the period the server opens (its
// cfg.TimeTaskCfg row, the tasks claimed) and counts the time online on from the server's last
// report by the real-time clock: the total reported plus the real time since that report. A task
// is due at its onlineTime minutes; a claim is checked against that count before it is sent.
// OnlineTimeTaskEvents tells the panel of the opening or closing and of each claimed task with
// the reward the server paid.
//
// The state belongs to the role: cleared at logout and on a change of role. Main thread only.

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "engine/Event.h"
#include "features/recharge/welfare/OnlineTimeMsg.h"

namespace recharge {

class OnlineTimeTaskEvents {
 public:
  static engine::Event<bool> OnOpenOrClose;
  // The task claimed and the reward paid for it.
  static engine::Event<int, const drop::msg::DropInfo&> OnReward;
  static void Reset();
};

class OnlineTimeTaskManager {
 public:
  // What is left of a task not yet due: under a minute only seconds, else whole minutes and
  // the seconds within the minute.
  struct Left {
    bool underMinute = false;
    int minutes = 0;
    int seconds = 0;
  };

  static OnlineTimeTaskManager& Instance();

  // Becomes the only handler of the family's three server messages.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  void ClearRoleState();

  bool IsOpen = false;
  std::int32_t CfgId = 0;
  std::int32_t TotalOnlineTime = 0;
  double StartTime = 0;  // real time of the last report
  std::set<std::int32_t> hasRewardIndexes;
  std::int32_t beginTime = 0;
  std::int32_t endTime = 0;

  // The seconds online now.
  double OnlineSeconds() const;
  // The seconds task `index` needs (0 without such a task).
  static double NeededSeconds(std::int32_t cfgId, int index);
  // Task `index` of the current row is due (never for a task the row does not hold).
  bool IsDue(int index) const;
  // What is left of `remaining` seconds, as it is spoken.
  static Left Split(double remaining);
  // Claims task `index`: open, not claimed and due; otherwise logged and nothing sent (false).
  bool rewardIndex(int index);

 private:
  void removeHandlers();
  void onSOnlineTimeInfo(const onlinetime::msg::SOnlineTimeInfo& m);
  void onSOnlineTimeOpen(const onlinetime::msg::SOnlineTimeOpen& m);
  void onSOnlineTimeReward(const onlinetime::msg::SOnlineTimeReward& m);

  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace recharge
