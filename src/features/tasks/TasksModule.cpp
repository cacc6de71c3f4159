/*
 * Thin functions that pass start-up and role-change steps on to the guide, task, task-boss and
 * plot managers, to their message families and to the view registry. They hold no state
 * themselves: what they set up lives in the registry passed in or behind a manager's Instance().
 * The managers fall into separate groups, so one feature's step can change without touching
 * another's.
 */
#include "features/tasks/TasksModule.h"

#include "features/tasks/AutoTaskPanel.h"
#include "features/tasks/BossCDPanel.h"
#include "features/tasks/GuideMgr.h"
#include "features/tasks/GuideMsg.h"
#include "features/tasks/GuidePanel.h"
#include "features/tasks/LogicTreePanel.h"
#include "features/tasks/LogicTreeProvider.h"
#include "features/tasks/OpenFunctionPanel.h"
#include "features/tasks/PlotMgr.h"
#include "features/tasks/PlotMsg.h"
#include "features/tasks/SimpleLogicTreePanel.h"
#include "features/tasks/StrategyPanel.h"
#include "features/tasks/TaskBossMgr.h"
#include "features/tasks/TaskBossMsg.h"
#include "features/tasks/TaskBossPanel.h"
#include "features/tasks/TaskLoopRewardPanel.h"
#include "features/tasks/TaskMgr.h"
#include "features/tasks/TaskMsg.h"
#include "features/tasks/TaskPanel.h"
#include "features/tasks/WantPanel.h"
#include "ui/ViewRegistry.h"

namespace tasks {

void RegisterGuideMessages(Net::MessageRegistry& registry) {
  guide::msg::Register(registry);
}

// AddView takes the panel as a template type, so a further panel needs its header included above
// as well as a line here.
void RegisterGuideViews(ui::ViewRegistry& registry) {
  registry.AddView<GuidePanel>();
  registry.AddView<OpenFunctionPanel>();
  registry.AddView<WantPanel>();
}

void InstallGuide() {
  GuideMgr::Install();
}

void GuideMgrInit() {
  GuideMgr::Instance().Init();
}

void ClearGuideState() {
  GuideMgr::Instance().ClearRoleState();
}

void RegisterTaskMessages(Net::MessageRegistry& registry) {
  task::msg::Register(registry);
}

// One line per panel of the task row.
void RegisterTaskViews(ui::ViewRegistry& registry) {
  registry.AddView<AutoTaskPanel>();
  registry.AddView<LogicTreePanel>();
  registry.AddView<SimpleLogicTreePanel>();
  registry.AddView<StrategyPanel>();
  registry.AddView<TaskLoopRewardPanel>();
  registry.AddView<TaskPanel>();
}

// One step covers two installs, the dialogue trees' provider and then the task manager, so whoever
// runs it gets both or neither.
void InstallTaskMgr() {
  LogicTreeProvider::Install();
  TaskMgr::Install();
}

void TaskMgrInit() {
  TaskMgr::Instance().Init();
}

// Works on the manager already in place: its role state is cleared, but nothing is installed or
// initialised again here.
void ClearTaskState() {
  TaskMgr::Instance().ClearRoleState();
}

void RegisterTaskBossMessages(Net::MessageRegistry& registry) {
  taskboss::msg::Register(registry);
}

// Both panels go in together, so a caller that wants the cool-down panel registered also gets the
// task-boss panel.
void RegisterTaskBossViews(ui::ViewRegistry& registry) {
  registry.AddView<BossCDPanel>();
  registry.AddView<TaskBossPanel>();
}

void TaskBossMgrInit() {
  TaskBossMgr::Instance().Init();
}

void RegisterPlotMessages(Net::MessageRegistry& registry) {
  plot::msg::Register(registry);
}

void InstallPlot() {
  PlotMgr::Install();
}

void PlotMgrInit() {
  PlotMgr::Instance().Init();
}

void ClearPlotState() {
  PlotMgr::Instance().ClearRoleState();
}

}  // namespace tasks
