#pragma once
// TaskEvent: what the task manager announces to the panels that offer its dialogues: the task
// dialogues offered at the NPCs changed, and the server confirmed a task's accept or hand-in
// (the task's id). They sit in the hub so that the NPC panel joins them without including the
// tasks.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class TaskEvent {
 public:
  static inline engine::Event<> OnNpcLogicTreeChanged{"TaskEvent.OnNpcLogicTreeChanged"};
  static inline engine::Event<int> OnAcceptTask{"TaskEvent.OnAcceptTask"};
  static inline engine::Event<int> OnSubmitTask{"TaskEvent.OnSubmitTask"};

  static void Reset() {
    OnNpcLogicTreeChanged.Clear();
    OnAcceptTask.Clear();
    OnSubmitTask.Clear();
  }
};
// The lists live in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kTaskEventResetEntry{"TaskEvent", engine::Resets::kApp,
                                                        &TaskEvent::Reset};
