#pragma once
// RewardPanel: the base of the queued reward pop-ups (SimpleRewardPanel here, the task-loop
// reward of the tasks feature). A pop-up of this kind shows a reward and says it once, then
// hides itself so that the pop-up queue can show its next context.
//
// Shown by the queue with the context's RewardContext (a std::shared_ptr<RewardContext>) as its
// parameter; without one it hides at once (logged "[<panel>.onShow] shown without a reward:
// hidden"). It holds the role's controller still (hub::Role()), shows the title, the info line
// and the reward text (every "," a line break) in the layout's labels "txt_title", "txt_info"
// and "txt_drop", presents the reward (Present: the simple reward speaks it at once) and plays
// the open cue. SpeakReward says the lead-in followed by the spoken reward at priority Normal and
// hides when that speech ends: at once when the speech controller refuses it (a higher-priority
// speech runs, or the text is empty), and after the speech's estimate plus kSpeechGraceSeconds
// when the speech never reports its end. The reward is said once: it is not a repeating tip.
// Hiding (also early, by a close of all panels) ends the panel's routines, gives the role's
// controller back, ends the queue's pop-up and plays the close cue.
//
// Main thread only.

#include <memory>

#include "shell/RewardContext.h"
#include "shell/SpokenPanel.h"

namespace shell {

class RewardPanel : public SpokenPanel {
 public:
  std::shared_ptr<RewardContext> mRewardContext;
  engine::SceneObject* txt_title = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_drop = nullptr;

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}

  // What follows the filling of the labels; the simple reward says it at once.
  virtual void Present() { SpeakReward(); }
  // Says the lead-in and the spoken reward, and hides when that speech has ended.
  void SpeakReward();

 private:
  void fill();
};

}  // namespace shell
