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

// The task manager's row (TaskMgr): the task.msg family and the dialogue trees' controller.
void RegisterTaskMessages(Net::MessageRegistry& registry);
void InstallTaskMgr();
void TaskMgrInit();

}  // namespace tasks
