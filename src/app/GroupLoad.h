#pragma once
// GroupLoad: LoadTasks loaded together, reported once when all of them have ended.
//
// The owner creates the group (LoadMgr::CreateGroupLoad, or a parent's CreateGroupLoad for a
// sub-group), adds its tasks, sets a finish callback if it wants one, starts it and, if it
// waits, calls Wait - all in one step of the main thread. A failed task counts as finished, so
// a group always ends. The finish callbacks run in the loader's group check after the last
// task has ended; sub-groups report before their parents. Wait does not depend on the group
// check: it ends in the first frame end at which every task has finished.

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "app/LoadTask.h"
#include "engine/Routine.h"

class GroupLoad : public std::enable_shared_from_this<GroupLoad> {
 public:
  using VoidDelegate = std::function<void()>;
  using ObjectDelegate = std::function<void(const std::any&)>;

  std::vector<std::shared_ptr<LoadTask>> mListLoadTask;
  VoidDelegate OnGroupLoadFinished;
  ObjectDelegate OnGroupLoadFinishedWithContext;
  std::any context;
  std::vector<std::shared_ptr<GroupLoad>> mListGroupLoad;

  // Adds the task to the enclosing groups first, then to this one.
  void Add(std::shared_ptr<LoadTask> loadTask);
  // Scales the weights to add up to 1, then hands every task to LoadMgr::Load.
  void Start();
  engine::RoutineHandle Wait();
  float GetProgress() const;
  bool IsFinished() const;
  std::shared_ptr<GroupLoad> CreateGroupLoad();
  std::shared_ptr<GroupLoad> GetParentGroupLoad() const { return mParentGroupLoad.lock(); }
  // Reports and drops the finished sub-groups, deepest first.
  void CheckSubGroupLoad();
  // Clears the tasks' callbacks, empties the task list and clears both finish callbacks.
  void Release();

  // Invokes and clears the finish callbacks (part of the group check).
  void Report();

 private:
  std::weak_ptr<GroupLoad> mParentGroupLoad;
};
