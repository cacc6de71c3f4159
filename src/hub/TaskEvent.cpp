/*
 * Defines the task announcements and the spots' tip reply, and empties all six lists together for
 * an application-level reset.
 */
#include "hub/TaskEvent.h"

engine::Event<> TaskEvent::OnNpcLogicTreeChanged{"TaskEvent.OnNpcLogicTreeChanged"};
engine::Event<int> TaskEvent::OnAcceptTask{"TaskEvent.OnAcceptTask"};
engine::Event<int> TaskEvent::OnSubmitTask{"TaskEvent.OnSubmitTask"};
engine::Event<int> TaskEvent::OnUpdateTask{"TaskEvent.OnUpdateTask"};
// The ids are a vector by value, not a reference, so the payload type does not tie a listener to
// the raiser's own vector.
engine::Event<std::vector<int>> TaskEvent::OnRemoveTasks{"TaskEvent.OnRemoveTasks"};
engine::Event<int> TaskEvent::OnSpotTaskTipsFinish{"TaskEvent.OnSpotTaskTipsFinish"};

void TaskEvent::Reset() {
  OnNpcLogicTreeChanged.Clear();
  OnAcceptTask.Clear();
  OnSubmitTask.Clear();
  OnUpdateTask.Clear();
  OnRemoveTasks.Clear();
  OnSpotTaskTipsFinish.Clear();
}

const engine::Resets::Entry kTaskEventResetEntry{"TaskEvent", engine::Resets::kApp,
                                                 &TaskEvent::Reset};
