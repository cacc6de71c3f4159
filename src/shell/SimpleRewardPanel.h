#pragma once
// SimpleRewardPanel: the queued pop-up that shows and speaks a reward and closes itself when
// its speech ends, handing the pop-up queue on to its next context.
//
// Shown by the queue with the context's RewardContext (a std::shared_ptr<RewardContext>) as its
// parameter; without one it hides at once. It shows the title, the info line and the reward
// text (every "," a line break), speaks the lead-in followed by the spoken reward at priority
// Normal, and hides when that speech ends: at once when the speech controller refuses it (a
// higher-priority speech runs, or the text is empty), and after the speech's estimate plus
// kSpeechGraceSeconds when the speech never reports its end. While it shows the role's
// controller is held still (hub::Role()). The reward is said once: it is not a repeating tip.
//
// Main thread only.

#include <memory>

#include "shell/RewardContext.h"
#include "shell/SpokenPanel.h"

class SimpleRewardPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SimpleRewardPanel";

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

 private:
  void fill();
  void tips();
};
