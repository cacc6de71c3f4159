#pragma once
// TasksProvider: the task model's answers in the provider hub (hub::ITasks): a task's state
// and deadline, the task dialogues each NPC offers and playing one, the accept, hand-in and
// loop-start requests, the task book's lists, the automatic pop-up's in-task notices, the
// teleport flag, school transfers, random tasks and whether a task loop has tasks left, all
// from TaskMgr; what a task still lacks and the navigation reminder from its guidance half; the open boss activities and the fight
// request of a task-boss spot from TaskBossMgr.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hub/ITasks.h"

class TasksProvider : public hub::ITasks {
 public:
  std::optional<int> GetTaskState(int taskCfgId) override;
  std::vector<int> MainTaskStates() override;
  int NpcTaskLogicTreeCount(int npcCfgId) override;
  std::vector<int> NpcTaskCfgIds(int npcCfgId) override;
  std::int64_t TaskLeftTime(int taskCfgId) override;
  bool IsNpcCannotSubmitTask(int taskCfgId, int npcCfgId) override;
  std::string GetCannotSubmitTaskTTS(int taskCfgId) override;
  int PlayNpcTaskLogicTree(int npcCfgId, int taskCfgId) override;
  bool AcceptTask(int taskCfgId) override;
  bool SubmitTask(int taskCfgId, int logicTreeCfgId) override;
  std::vector<int> GetMainTaskCfgIdList() override;
  std::vector<int> GetDailyTaskCfgIdList() override;
  std::vector<int> GetHolidayTaskCfgIdList() override;
  void InTask() override;
  void OutTask() override;
  void StartTaskLoop(int serviceType) override;
  void UpdateNpcLogicTreeIdSet() override;
  bool TaskTeleporting() override;
  void TranMenpai(int src, int dst) override;
  bool HaveSameRandomTask(int randomTaskCfgId) override;
  bool TaskLoopHasTasksLeft(int taskLoopCfgId) override;
  std::optional<LoopProgress> TaskLoopProgress(int taskLoopCfgId) override;
  void UpdateTaskNavGuide() override;
  std::vector<int> TaskBossActivityIds() override;
  bool FightTaskBoss(int spotCfgId) override;

  // Installs it as the hub's tasks, by the TaskMgr row.
  static void Install();
};
