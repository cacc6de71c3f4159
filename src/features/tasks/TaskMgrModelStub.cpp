// TEMPORARY: the few model methods the guidance and its tests need, until the model lands.
// Weak, so that the model's own definitions win wherever both are linked. Delete this file
// when the model is merged.
#include "engine/Clock.h"
#include "features/tasks/TaskMgr.h"

using task::msg::TaskInfo;

[[gnu::weak]] void TaskMgr::Reset() {
  Instance() = TaskMgr();
}

[[gnu::weak]] std::int64_t TaskMgr::NowMs() {
  return static_cast<std::int64_t>(static_cast<float>(engine::Clock::RealTime()) * 1000.0f + 0.5f);
}

[[gnu::weak]] const TaskInfo* TaskMgr::GetTaskInfo(int taskCfgId) const {
  const auto it = mDicTaskCfgId2TaskInfo.find(taskCfgId);
  return it == mDicTaskCfgId2TaskInfo.end() ? nullptr : &it->second;
}

[[gnu::weak]] void TaskMgr::OnSTasks(task::msg::STasks& msg) {
  mDicTaskCfgId2TaskInfo.clear();
  mDicSpot2CanGetLowerLevelTask.clear();
  mDicSpot2InProgressTask.clear();
  mSetInProgressNpcTask.clear();
  for (TaskInfo info : msg.setTaskInfo) {
    info.leftTime += NowMs();
    mDicTaskCfgId2TaskInfo[info.taskCfgId] = info;
  }
  for (const auto& [id, info] : mDicTaskCfgId2TaskInfo) processTask(id);
}

[[gnu::weak]] void TaskMgr::OnSUpdateTask(task::msg::SUpdateTask& msg) {
  const TaskInfo& info = msg.taskInfo;
  mDicTaskCfgId2TaskInfo[info.taskCfgId] = info;
  mDicTaskCfgId2TaskInfo[info.taskCfgId].leftTime += NowMs();
  if (info.state == TaskInfo::FinishedNoAward || info.state == TaskInfo::CanAccept)
    dropGuidance(info.taskCfgId);
  processTask(info.taskCfgId);
}

[[gnu::weak]] void TaskMgr::OnSRemoveTasks(task::msg::SRemoveTasks& msg) {
  for (int id : msg.setTaskCfgId) {
    mDicTaskCfgId2TaskInfo.erase(id);
    dropGuidance(id);
  }
}
