#pragma once
// SimpleRewardPanel: the queued pop-up that shows and speaks a reward and closes itself when
// its speech ends, handing the pop-up queue on to its next context (see shell::RewardPanel for
// what it shows, says and when it hides). It says the reward as soon as it shows.
//
// Main thread only.

#include "shell/RewardPanel.h"

class SimpleRewardPanel : public shell::RewardPanel {
 public:
  static constexpr const char* kName = "SimpleRewardPanel";
};
