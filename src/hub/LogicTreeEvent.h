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
  static engine::Event<int> OnOpt;
  // A tree starts playing (its root id).
  static engine::Event<int> OnLogicTreeStart;
  // A tree has finished or was stopped (its root id); it is no longer registered after this.
  static engine::Event<int> OnLogicTreeFinish;
  // A node with a speaker is reached (its id).
  static engine::Event<int> OnSpeak;
  // A node's text is to be read (root id, node id); the reader answers ReadContentFinished.
  static engine::Event<int, int> OnReadContent;
  // The tree has reached its end (root id, node id); the owner answers
  // ReadFinishContentFinished.
  static engine::Event<int, int> OnReadFinishContent;

  static void Reset();
};
