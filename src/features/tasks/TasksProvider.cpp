/*
 * Answers the hub's questions about tasks by forwarding them to TaskMgr, and those about task
 * bosses to TaskBossMgr. The provider keeps no data, so an answer reflects the managers at the
 * moment of the call. Its own work is turning the managers' null pointers into empty optionals,
 * zeros or empty lists, sorting an NPC's tasks, judging task loops, and handing a copied dialogue
 * tree to LogicTreeController.
 */
#include "features/tasks/TasksProvider.h"

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "features/tasks/LogicTreeController.h"
#include "features/tasks/TaskBossMgr.h"
#include "features/tasks/TaskMgr.h"

namespace {

TaskMgr& Mgr() {
  return TaskMgr::Instance();
}

}  // namespace

// An empty result means the manager holds no record of the task, which a caller can tell apart
// from a state whose value is 0.
std::optional<int> TasksProvider::GetTaskState(int taskCfgId) {
  const task::msg::TaskInfo* info = Mgr().GetTaskInfo(taskCfgId);
  if (info == nullptr) return std::nullopt;
  return info->state;
}

// Ids without a record are skipped, so the result may be shorter than the main task list and its
// positions need not match that list.
std::vector<int> TasksProvider::MainTaskStates() {
  std::vector<int> states;
  for (int id : Mgr().GetMainTaskCfgIdList())
    if (const task::msg::TaskInfo* info = Mgr().GetTaskInfo(id)) states.push_back(info->state);
  return states;
}

int TasksProvider::NpcTaskLogicTreeCount(int npcCfgId) {
  const auto* trees = Mgr().GetNpcTaskLogicTree(npcCfgId);
  return trees ? static_cast<int>(trees->size()) : 0;
}

// The ids are the keys of the NPC's trees, put in the manager's own task order. std::sort needs
// TaskCfgIdComparer to be a strict ordering: it must answer false for two equal ids.
std::vector<int> TasksProvider::NpcTaskCfgIds(int npcCfgId) {
  std::vector<int> ids;
  if (const auto* trees = Mgr().GetNpcTaskLogicTree(npcCfgId))
    for (const auto& [taskCfgId, tree] : *trees) ids.push_back(taskCfgId);
  const TaskMgr& mgr = Mgr();
  std::sort(ids.begin(), ids.end(), [&mgr](int a, int b) { return mgr.TaskCfgIdComparer(a, b); });
  return ids;
}

// A task without a record also gives 0, so 0 alone does not show that the task exists.
std::int64_t TasksProvider::TaskLeftTime(int taskCfgId) {
  const task::msg::TaskInfo* info = Mgr().GetTaskInfo(taskCfgId);
  return info ? info->leftTime : 0;
}

// The NPC id is ignored: the manager judges by the task alone.
bool TasksProvider::IsNpcCannotSubmitTask(int taskCfgId, int /*npcCfgId*/) {
  return Mgr().IsNpcCannotSubmitTask(taskCfgId);
}

std::string TasksProvider::GetCannotSubmitTaskTTS(int taskCfgId) {
  return Mgr().GetCannotSubmitTaskTTS(taskCfgId);
}

// Returns the root id of the dialogue it started, or 0 when the NPC has no tree for this task, the
// task has no record, or there is no controller. Both lookups are checked before anything is
// copied or played.
int TasksProvider::PlayNpcTaskLogicTree(int npcCfgId, int taskCfgId) {
  const auto* trees = Mgr().GetNpcTaskLogicTree(npcCfgId);
  const LogicTree* found = nullptr;
  if (trees != nullptr)
    if (auto it = trees->find(taskCfgId); it != trees->end()) found = &it->second;
  const task::msg::TaskInfo* info = Mgr().GetTaskInfo(taskCfgId);
  if (found == nullptr || info == nullptr) {
    engine::Log::Error("[TasksProvider.PlayNpcTaskLogicTree] npc " + std::to_string(npcCfgId) +
                       " offers no tree of task " + std::to_string(taskCfgId));
    return 0;
  }
  LogicTreeController* controller = LogicTreeController::Instance();
  if (controller == nullptr) {
    engine::NotAvailable("LogicTreeController.Play");
    return 0;
  }
  // The context is set on a copy, so the manager's own tree stays as it was and can be played
  // again.
  auto tree = std::make_shared<LogicTree>(*found);
  // The tree's owner reads the task as it stood when the dialogue began.
  tree->context = TaskMgr::CopyTaskInfo(*info);
  const int root = tree->rootLogicTreeId;
  // The tree must be added before Play, which is given nothing but the root id to find it by.
  controller->AddLogicTree(tree);
  controller->Play(root);
  return root;
}

bool TasksProvider::AcceptTask(int taskCfgId) {
  return Mgr().AcceptTask(taskCfgId);
}

bool TasksProvider::SubmitTask(int taskCfgId, int logicTreeCfgId) {
  return Mgr().SubmitTask(taskCfgId, logicTreeCfgId);
}

std::vector<int> TasksProvider::GetMainTaskCfgIdList() {
  return Mgr().GetMainTaskCfgIdList();
}

std::vector<int> TasksProvider::GetDailyTaskCfgIdList() {
  return Mgr().GetDailyTaskCfgIdList();
}

std::vector<int> TasksProvider::GetHolidayTaskCfgIdList() {
  return Mgr().GetHolidayTaskCfgIdList();
}

void TasksProvider::InTask() {
  Mgr().InTask();
}

void TasksProvider::OutTask() {
  Mgr().OutTask();
}

void TasksProvider::StartTaskLoop(int serviceType) {
  Mgr().StartTaskLoop(serviceType);
}

void TasksProvider::UpdateNpcLogicTreeIdSet() {
  Mgr().updateNpcLogicTreeIdSet();
}

bool TasksProvider::TaskTeleporting() {
  return Mgr().TaskTeleporting();
}

void TasksProvider::TranMenpai(int src, int dst) {
  Mgr().TranMenpai(src, dst);
}

bool TasksProvider::HaveSameRandomTask(int randomTaskCfgId) {
  return Mgr().HaveSameRandomTask(randomTaskCfgId);
}

// The last task counts as nothing left: with taskNum 10, a taskIndex of 8 gives true (8 < 9) and 9
// gives false.
bool TasksProvider::TaskLoopHasTasksLeft(int taskLoopCfgId) {
  const task::msg::TaskLoopInfo* loop = Mgr().GetTaskLoopInfo(taskLoopCfgId);
  // No record yet: the loop has not been started today.
  if (loop == nullptr || !loop->started) return true;
  return loop->taskIndex < loop->taskNum - 1;
}

// Unlike TaskLoopHasTasksLeft, this does not look at the started flag: whatever record exists is
// reported, and a missing one gives an empty optional.
std::optional<hub::ITasks::LoopProgress> TasksProvider::TaskLoopProgress(int taskLoopCfgId) {
  const task::msg::TaskLoopInfo* loop = Mgr().GetTaskLoopInfo(taskLoopCfgId);
  if (loop == nullptr) return std::nullopt;
  return LoopProgress{loop->taskIndex, loop->taskNum};
}

void TasksProvider::UpdateTaskNavGuide() {
  Mgr().UpdateTaskNavGuide();
}

void TasksProvider::Install() {
  hub::Hub::Install<hub::ITasks>(std::make_shared<TasksProvider>(), hub::ITasks::kAnsweredBy);
}

std::vector<int> TasksProvider::TaskBossActivityIds() {
  return TaskBossMgr::Instance().GetActivityList();
}

bool TasksProvider::FightTaskBoss(int spotCfgId) {
  return TaskBossMgr::Instance().FightTaskBoss(spotCfgId);
}
