#pragma once
// TaskBossMgr: the client's model of the task bosses. It stores the bosses the server reports
// (by boss cfg id), which spot each stands at, when each boss's kill cool-down ends, the open
// boss activities and the role's finish count per task; it puts a living boss's spot into the
// world and takes a dead one's out, checks the fight, buy-off and finish-count requests before
// sending them, speaks the server's refusals of a fight and raises TaskBossEvent.
//
// Time: the model's "now" is the real time since start-up in seconds; a reported `leftCDTime`
// (seconds left) becomes the local end now + left on every arrival. A cool-down is judged by
// the whole seconds left (end - now + 0.5, truncated): below 1 the fight goes through, so one
// that ran out by itself never blocks a fight.
//
// Boss groups of one task are ordered by the finish count that opens them, equal counts by
// group id, so the order is strict and the same on every run.
//
// The state is kept for the whole process; later messages overwrite entries by id. Main thread
// only.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "config/MapEnums.h"
#include "features/tasks/TaskBossMsg.h"
#include "shell/BossFight.h"

class TaskBossMgr {
 public:
  // The texts the model speaks (strings table ids).
  static constexpr int TTS_NOT_IN_SPOT = shell::BossFight::TTS_NOT_IN_SPOT;
  static constexpr int TTS_ALREADY_DEAD = 5428;
  static constexpr int TTS_IN_TEAM = 5429;
  static constexpr int TTS_NOT_FINISH_TASK = 5441;

  static TaskBossMgr& Instance();
  // Adds the model's handler to each of its ten server messages and joins the map's entering.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Real time since start-up in seconds.
  static double Now();

  // Requests: checked locally (a refusal writes its line to the error log), then sent; true
  // when sent.
  bool FightTaskBoss(int spotCfgId);
  bool BossKillCDTime(int bossCfgId);
  bool TaskBossFinishTimes(int taskBossActivityCfgId);

  // Queries.
  // The stored end of the boss's kill cool-down (0 after a purchase, and for a boss never
  // reported).
  double GetBossCdTime(int bossCfgId) const;
  int GetTaskFinishTimes(int taskCfgId) const;
  // The next boss group the task opens, or -1.
  int GetNextTaskBossGroupCfgId(int taskCfgId) const;
  // How many more finishes of the task open its next group; -1 when none is left.
  int NeedFinishTimesToGetNext(int taskCfgId) const;
  const std::vector<int>& GetActivityList() const { return mListActivity; }
  bool GetTaskBossActivityUpDate() const { return mIsUpdate; }
  void SetTaskBossActivityUpDate() { mIsUpdate = false; }
  const taskboss::msg::TaskBossInfo* GetTaskBossInfo(int bossCfgId) const;
  // The boss standing at the spot, 0 when none.
  int BossAtSpot(int spotCfgId) const;
  // Strict order of two boss groups: fewer finishes first, equal counts by id (a group without a
  // row last).
  static bool TaskBossGroupCfgIdComparer(int a, int b);

  // The server messages.
  void OnSTaskBoss(taskboss::msg::STaskBoss& msg);
  void OnSTaskBossShow(taskboss::msg::STaskBossShow& msg);
  void OnSTaskBossDie(taskboss::msg::STaskBossDie& msg);
  void OnSFightTaskBoss(taskboss::msg::SFightTaskBoss& msg);
  void OnSTaskBossKillCDTime(taskboss::msg::STaskBossKillCDTime& msg);
  void OnSTaskBossLeftCDTime(taskboss::msg::STaskBossLeftCDTime& msg);
  void OnSTaskBossActivity(taskboss::msg::STaskBossActivity& msg);
  void OnSTaskBossActivityOpen(taskboss::msg::STaskBossActivityOpen& msg);
  void OnSTaskBossActivityClose(taskboss::msg::STaskBossActivityClose& msg);
  void OnSTaskBossFinishTimes(taskboss::msg::STaskBossFinishTimes& msg);
  void OnEnterMapFinished(int mapCfgId);

 private:
  TaskBossMgr() = default;
  // Stores a reported boss; its spot goes into the world when `addSpot`.
  void store(const taskboss::msg::TaskBossInfo& info, bool addSpot);
  void removeHandlers();

  std::map<int, taskboss::msg::TaskBossInfo> mDicTaskBossInfo;
  // The bosses' spots and the kill cool-downs.
  shell::BossFight fight_{
      {"TaskBossMgr", "FightTaskBoss", cfg::SpotType::TaskBoss, "TaskBoss", BossCDParam::TaskBoss}};
  std::vector<int> mListActivity;
  std::map<int, int> mDicTaskFinishTimes;
  bool mIsUpdate = false;
  std::vector<std::function<void()>> leaveHandlers_;
};
