#pragma once
// TaskBossEvent: the task-boss model's events. The server's answer to a spot's task boss fight
// request (the result code, whatever it is): the spot that asked joins it for that one answer.
// The answer to a kill cool-down purchase (the boss cfg id and the result code), heard by the
// cool-down panel. The finish counts of an activity's tasks have arrived and are stored, heard
// by the task-boss panel. It sits in the hub so that the world, the panels and the feature that
// sends the requests meet here without including one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class TaskBossEvent {
 public:
  static engine::Event<int> OnFightTaskBoss;
  static engine::Event<int, int> OnKillTime;
  static engine::Event<> OnTaskBossFinishTimes;

  static void Reset();
};
