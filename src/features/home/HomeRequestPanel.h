#pragma once
// HomeRequestPanel: what the home's room panels share: their information and tip lines, a
// message shown and spoken in both forms, and the lock while a request waits for its answer,
// which ends when the answer is handled or, without one, after kAnswerWait seconds.

#include <functional>

#include "features/home/HomeWords.h"
#include "shell/SpokenPanel.h"

namespace home {

class HomeRequestPanel : public shell::SpokenPanel {
 public:
  // Seconds a request waits for its answer before the panel is unlocked.
  static constexpr float kAnswerWait = 12.1f;

  bool CanDouble() const { return mCanDouble; }

 protected:
  // Finds the two lines of the layout (paths below the panel).
  void BindLines(const char* info, const char* tip);
  void resetLabel();
  // Shows and speaks a message; the stage stays.
  void message(const Words& text);
  // Locks the panel and hides its menus for a request that was sent; `back` runs when no
  // answer came in time.
  void AwaitAnswer(const char* panelName, std::function<void()> back);
  // The answer came: the wait ends (the panel stays locked until it unlocks itself).
  void AnswerCame() { CancelDelay(mWaitId); }
  void onHide(ui::ViewType childView) override;

  bool mCanDouble = true;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;

 private:
  int mWaitId = 0;
};

}  // namespace home
