#include "features/tasks/TaskMgr.h"

#include "engine/NotAvailable.h"

TaskMgr& TaskMgr::Instance() {
  static TaskMgr instance;
  return instance;
}

void TaskMgr::Install() {}

void TaskMgr::Init() {
  engine::NotAvailable("TaskMgr.Init");
}

void TaskMgr::ClearRoleState() {}
