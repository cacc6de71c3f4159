#pragma once
// LogicTreeEvent: the progress of the dialogue trees that LogicTreeController plays. The
// dialogue panels read the node texts and offer the options; the trees' owners (the task
// manager, the NPC and spot services, the battle's actions, the recall) learn that a tree has
// ended. They sit in the hub so that owners in any feature can join them.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class LogicTreeEvent {
 public:
  // A node offers two or more options (its id); the choice comes back through Opt.
  static inline engine::Event<int> OnOpt{"LogicTreeEvent.OnOpt"};
  // A tree starts playing (its root id).
  static inline engine::Event<int> OnLogicTreeStart{"LogicTreeEvent.OnLogicTreeStart"};
  // A tree has finished or was stopped (its root id); it is no longer registered after this.
  static inline engine::Event<int> OnLogicTreeFinish{"LogicTreeEvent.OnLogicTreeFinish"};
  // A node with a speaker is reached (its id).
  static inline engine::Event<int> OnSpeak{"LogicTreeEvent.OnSpeak"};
  // A node's text is to be read (root id, node id); the reader answers ReadContentFinished.
  static inline engine::Event<int, int> OnReadContent{"LogicTreeEvent.OnReadContent"};
  // The tree has reached its end (root id, node id); the owner answers
  // ReadFinishContentFinished.
  static inline engine::Event<int, int> OnReadFinishContent{"LogicTreeEvent.OnReadFinishContent"};

  static void Reset() {
    OnOpt.Clear();
    OnLogicTreeStart.Clear();
    OnLogicTreeFinish.Clear();
    OnSpeak.Clear();
    OnReadContent.Clear();
    OnReadFinishContent.Clear();
  }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kLogicTreeEventResetEntry{"LogicTreeEvent", engine::Resets::kApp,
                                                             &LogicTreeEvent::Reset};
