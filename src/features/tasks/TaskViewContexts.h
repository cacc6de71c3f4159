#pragma once
// The task pop-ups of the queue: TaskViewContext (kind Task) carries a copy of a task's record
// to the automatic task panel; TaskLoopRewardViewContext (kind TaskLoopReward) carries a loop
// reward to the task-loop reward panel; LogicTreeViewContext (kind LogicTree) carries the root
// of a dialogue tree to the single-tree dialogue panel. The task model fills and queues them.

#include <any>
#include <cstdint>
#include <memory>

#include "features/tasks/TaskMsg.h"
#include "shell/RewardContext.h"
#include "shell/ViewQueue.h"

class TaskViewContext : public ViewContext {
 public:
  TaskViewContext() = default;
  explicit TaskViewContext(const task::msg::TaskInfo& info) : taskInfo(info) {}
  Type GetType() const override { return Type::Task; }
  // The panel receives the record itself (a task::msg::TaskInfo).
  std::any Param() const override { return taskInfo; }
  std::int64_t Key() const override { return taskInfo.taskCfgId; }

  task::msg::TaskInfo taskInfo;
};

class TaskLoopRewardViewContext : public ViewContext {
 public:
  Type GetType() const override { return Type::TaskLoopReward; }
  // The panel receives the shared record (a std::shared_ptr<RewardContext>).
  std::any Param() const override { return rewardContext; }
  std::shared_ptr<RewardContext> rewardContext = std::make_shared<RewardContext>();
};

class LogicTreeViewContext : public ViewContext {
 public:
  explicit LogicTreeViewContext(int logicTreeCfgId = 0) : logicTreeCfgId(logicTreeCfgId) {}
  Type GetType() const override { return Type::LogicTree; }
  // The panel receives the root node id (an int).
  std::any Param() const override { return logicTreeCfgId; }
  std::int64_t Key() const override { return logicTreeCfgId; }

  int logicTreeCfgId = 0;
};
