// TEMPORARY: empty guidance half of TaskMgr so that the model links until TaskMgrGuidance.cpp
// arrives. Delete this file when that one is merged.
#include "features/tasks/TaskMgr.h"

void TaskMgr::processTask(int) {}
void TaskMgr::OnEnterSpot(int) {}
void TaskMgr::OnExitSpot(int) {}
void TaskMgr::OnSpotTaskTipsFinish(int) {}
std::string TaskMgr::getCanGetLowerLevelTaskHint(int) const {
  return {};
}
bool TaskMgr::canSubmitExceptSpot(int) const {
  return false;
}
std::string TaskMgr::GetCannotSubmitTaskTTS(int) const {
  return {};
}
bool TaskMgr::IsNpcCannotSubmitTask(int) const {
  return false;
}
void TaskMgr::resetTaskNavGuide(int) {}
void TaskMgr::UpdateTaskNavGuide() {}
void TaskMgr::OnMoveStart(std::int64_t, int) {}
void TaskMgr::OnMoveStop(std::int64_t, int) {}
void TaskMgr::dropGuidance(int) {}
