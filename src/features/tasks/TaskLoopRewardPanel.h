#pragma once
// TaskLoopRewardPanel: the queued pop-up of a task loop's end (kind TaskLoopReward, one for the
// loop's normal reward and one for its extra reward). It shows the reward like every reward
// pop-up (shell::RewardPanel: title, info line, the reward with each "," a line break), plays
// the task-loop sound (cfg::Consts AUDIO_CFG_ID_TASK_LOOP), and kSpeakDelaySeconds later says
// the lead-in and the spoken reward; it hides when that speech ends, at once when it is refused
// or empty, so that the queue shows the next pop-up. Hidden earlier (a close of all panels),
// the wait ends with it and nothing is said.
//
// Main thread only.

#include "engine/Routine.h"
#include "shell/RewardPanel.h"

class TaskLoopRewardPanel : public shell::RewardPanel {
 public:
  static constexpr const char* kName = "TaskLoopRewardPanel";
  // Between the sound and the speech, in seconds of the frame clock.
  static constexpr double kSpeakDelaySeconds = 2;

 protected:
  void Present() override;

 private:
  engine::Routine play();
};
