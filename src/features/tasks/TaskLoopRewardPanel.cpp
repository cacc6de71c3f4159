/*
 * Starts a coroutine that suspends between sound and speech, so Present returns without holding up
 * the frame.
 */
#include "features/tasks/TaskLoopRewardPanel.h"

#include "config/Consts.h"
#include "shell/ProjectUtils.h"

void TaskLoopRewardPanel::Present() {
  StartRoutine("play", play());
}

engine::Routine TaskLoopRewardPanel::play() {
  ProjectUtils::PlayAudio(cfg::Consts::AUDIO_CFG_ID_TASK_LOOP, 1, 0, "");
  co_await engine::Seconds(kSpeakDelaySeconds);
  SpeakReward();
}
