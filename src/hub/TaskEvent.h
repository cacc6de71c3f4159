#pragma once
// TaskEvent: what the task manager announces to the panels that offer its dialogues: the task
// dialogues offered at the NPCs changed, the server confirmed a task's accept or hand-in,
// changed a task or removed tasks (the ids); and what the world tells the task manager back: a
// spot's task tip has been spoken to its end, cut off or refused (the spot's id). They sit in the hub so that the NPC
// panel and the spots join them without including the tasks.
//
// Main thread only.

#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"

class TaskEvent {
 public:
  static inline engine::Event<> OnNpcLogicTreeChanged{"TaskEvent.OnNpcLogicTreeChanged"};
  static inline engine::Event<int> OnAcceptTask{"TaskEvent.OnAcceptTask"};
  static inline engine::Event<int> OnSubmitTask{"TaskEvent.OnSubmitTask"};
  static inline engine::Event<int> OnUpdateTask{"TaskEvent.OnUpdateTask"};
  // Raised after the server removed tasks (their ids), once the NPC trees are rebuilt.
  static inline engine::Event<std::vector<int>> OnRemoveTasks{"TaskEvent.OnRemoveTasks"};
  static inline engine::Event<int> OnSpotTaskTipsFinish{"TaskEvent.OnSpotTaskTipsFinish"};

  static void Reset() {
    OnNpcLogicTreeChanged.Clear();
    OnAcceptTask.Clear();
    OnSubmitTask.Clear();
    OnUpdateTask.Clear();
    OnRemoveTasks.Clear();
    OnSpotTaskTipsFinish.Clear();
  }
};
// The lists live in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kTaskEventResetEntry{"TaskEvent", engine::Resets::kApp,
                                                        &TaskEvent::Reset};
