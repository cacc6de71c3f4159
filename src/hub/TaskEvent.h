#pragma once
// TaskEvent: what the task manager announces to the panels that offer its dialogues: the task
// dialogues offered at the NPCs changed, the server confirmed a task's accept or hand-in,
// changed a task or removed tasks (the ids); and what the world tells the task manager back: a
// spot's task tip has been spoken to its end, cut off or refused (the spot's id). They sit in the
// hub so that the NPC panel and the spots join them without including the tasks.
//
// Main thread only.

#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"

class TaskEvent {
 public:
  static engine::Event<> OnNpcLogicTreeChanged;
  static engine::Event<int> OnAcceptTask;
  static engine::Event<int> OnSubmitTask;
  static engine::Event<int> OnUpdateTask;
  // Raised after the server removed tasks (their ids), once the NPC trees are rebuilt.
  static engine::Event<std::vector<int>> OnRemoveTasks;
  static engine::Event<int> OnSpotTaskTipsFinish;

  static void Reset();
};
