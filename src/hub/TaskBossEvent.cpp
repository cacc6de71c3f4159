/*
 * Defines the three task-boss events and clears them together for an application-level reset.
 */
#include "hub/TaskBossEvent.h"

engine::Event<int> TaskBossEvent::OnFightTaskBoss{"TaskBossEvent.OnFightTaskBoss"};
engine::Event<int, int> TaskBossEvent::OnKillTime{"TaskBossEvent.OnKillTime"};
engine::Event<> TaskBossEvent::OnTaskBossFinishTimes{"TaskBossEvent.OnTaskBossFinishTimes"};

// A spot still waiting for its fight answer is dropped here too, so the answer no longer reaches
// it.
void TaskBossEvent::Reset() {
  OnFightTaskBoss.Clear();
  OnKillTime.Clear();
  OnTaskBossFinishTimes.Clear();
}

const engine::Resets::Entry kTaskBossEventResetEntry{"TaskBossEvent", engine::Resets::kApp,
                                                     &TaskBossEvent::Reset};
