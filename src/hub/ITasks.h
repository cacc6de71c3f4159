#pragma once
// ITasks: what the tasks answer: a task's state, the main tasks held, the task dialogues at an
// NPC and the task bosses.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class ITasks {
 public:
  static constexpr const char* kProvider = "Tasks";
  static constexpr const char* kAnsweredBy = "tasks";
  virtual ~ITasks();  // defined in Hub.cpp, with the vtable and the defaults

  // The task's state; none when the task is not held.
  virtual std::optional<int> GetTaskState(int /*taskCfgId*/) {
    engine::NotAvailable("TaskMgr.GetTaskInfo");
    return std::nullopt;
  }
  // The states of every main task held (a task without task info is left out).
  virtual std::vector<int> MainTaskStates() {
    engine::NotAvailable("TaskMgr.GetMainTaskCfgIdList");
    return {};
  }
  // How many task dialogues the tasks offer at the NPC now (0: none).
  virtual int NpcTaskLogicTreeCount(int /*npcCfgId*/) {
    engine::NotAvailable("TaskMgr.GetNpcTaskLogicTree");
    return 0;
  }
  // The tasks whose dialogue the tasks offer at the NPC now (TaskMgr.GetNpcTaskLogicTree).
  virtual std::vector<int> NpcTaskCfgIds(int /*npcCfgId*/) { return {}; }
  // A timed task's deadline on the real-time clock in milliseconds (TaskInfo.leftTime).
  virtual std::int64_t TaskLeftTime(int /*taskCfgId*/) { return 0; }
  // The task is under way but cannot be handed in at this NPC yet, and why (spoken).
  virtual bool IsNpcCannotSubmitTask(int /*taskCfgId*/, int /*npcCfgId*/) { return false; }
  virtual std::string GetCannotSubmitTaskTTS(int /*taskCfgId*/) { return {}; }
  // Registers the task's dialogue at the NPC (its context a copy of the task's info) and plays
  // it from its root; the root's id, 0 when nothing plays.
  virtual int PlayNpcTaskLogicTree(int /*npcCfgId*/, int /*taskCfgId*/) {
    engine::NotAvailable("TaskMgr.GetNpcTaskLogicTree");
    return 0;
  }
  // Sends the accept and the hand-in of a task (TaskEvent answers); false when a local check
  // refused it (logged) and nothing was sent.
  virtual bool AcceptTask(int /*taskCfgId*/) {
    engine::NotAvailable("TaskMgr.AcceptTask");
    return false;
  }
  virtual bool SubmitTask(int /*taskCfgId*/, int /*logicTreeCfgId*/) {
    engine::NotAvailable("TaskMgr.SubmitTask");
    return false;
  }
  // The task book's lists (task cfg ids, in the book's order): main tasks, daily tasks (the
  // shortcut menu's activity tasks too) and holiday tasks.
  virtual std::vector<int> GetMainTaskCfgIdList() { return {}; }
  virtual std::vector<int> GetDailyTaskCfgIdList() { return {}; }
  virtual std::vector<int> GetHolidayTaskCfgIdList() { return {}; }
  // The automatic task pop-up starts a task dialogue, and has hidden (the server is told
  // outside a team).
  virtual void InTask() {}
  virtual void OutTask() {}
  // The task loop (a cfg::TaskLoopCfg id) has tasks left today: it is not started, or its
  // current task is not its last. Nothing left until the tasks answer.
  virtual bool TaskLoopHasTasksLeft(int /*taskLoopCfgId*/) { return false; }
  // A task loop's progress today (the task loop record's taskIndex and taskNum); none while the
  // server has sent no record of it.
  struct LoopProgress {
    int taskIndex = 0;
    int taskNum = 0;
  };
  virtual std::optional<LoopProgress> TaskLoopProgress(int /*taskLoopCfgId*/) { return std::nullopt; }
  // Starts the task loop of an NPC service type.
  virtual void StartTaskLoop(int /*serviceType*/) { engine::NotAvailable("TaskMgr.StartTaskLoop"); }
  // Refreshes the task dialogues that the tasks offer at every NPC (before an NPC's menu opens).
  virtual void UpdateNpcLogicTreeIdSet() {}
  // A task is teleporting the role now (its own walking waits meanwhile).
  virtual bool TaskTeleporting() { return false; }
  // A school transfer the server accepted: the task records of the old school's task id become
  // the new school's (one row of cfg::TranMenpaiCfg).
  virtual void TranMenpai(int /*src*/, int /*dst*/) { engine::NotAvailable("TaskMgr.TranMenpai"); }
  // The role already holds a random task of that cfg id (an item that accepts one is not used
  // then).
  virtual bool HaveSameRandomTask(int /*randomTaskCfgId*/) { return false; }
  // The role walks by touch: the task navigation reminder follows it (once per frame).
  virtual void UpdateTaskNavGuide() {}
  // The activity ids of the task bosses that are open, ascending.
  virtual std::vector<int> TaskBossActivityIds() { return {}; }
  // Asks to fight the task boss of a spot; false when nothing was asked (the answer,
  // TaskBossEvent.OnFightTaskBoss, will not come then).
  virtual bool FightTaskBoss(int /*spotCfgId*/) {
    engine::NotAvailable("TaskBossMgr.FightTaskBoss");
    return false;
  }
};

// The installed provider, or the defaults above.
ITasks& Tasks();

}  // namespace hub
