#pragma once
// The rows of the module table for tasks, dialogue trees and the guide. The guide's row
// (GuideMgr): the guide.msg family, the function gates in the hub, the manager's handlers and
// the clearing of the opened functions and queued guides of the role that just left.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace tasks {

void RegisterGuideMessages(Net::MessageRegistry& registry);
// The guide screen (GuidePanel).
void RegisterGuideViews(ui::ViewRegistry& registry);
// Puts GuideProvider in the hub (the one answer to "is this function open" and to the guide
// player's questions) and makes the guide player with the scene services.
void InstallGuide();
void GuideMgrInit();
void ClearGuideState();

// The task manager's row (TaskMgr): the task.msg family, the task panels, the strategy panel and
// the dialogue panels, the task model and the dialogue trees' controller in the hub, the model's
// handlers and the clearing of the tasks of the role that just left.
void RegisterTaskMessages(Net::MessageRegistry& registry);
void RegisterTaskViews(ui::ViewRegistry& registry);
void InstallTaskMgr();
void TaskMgrInit();
void ClearTaskState();

// The task bosses' row (TaskBossMgr): the taskboss.msg family, the task-boss panel and the boss
// cool-down panel (the world bosses reach it too, through the view registry), and the model's
// handlers (the tasks' provider, installed by the task row, answers for the model).
void RegisterTaskBossMessages(Net::MessageRegistry& registry);
void RegisterTaskBossViews(ui::ViewRegistry& registry);
void TaskBossMgrInit();

// The plots' row (PlotMgr): the plot.msg family, the plot provider and player in the hub, the
// manager's handlers and the clearing of the plot state of the role that just left.
void RegisterPlotMessages(Net::MessageRegistry& registry);
void InstallPlot();
void PlotMgrInit();
void ClearPlotState();

}  // namespace tasks
