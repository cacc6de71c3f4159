#pragma once
// ContestRewardPanel: the queued pop-up of a team contest reward (kind ContestReward). It
// writes the reward's kind and contents, speaks the kind, the count that earned it and the
// reward once, and hides when that speech ends; a refused speech or a pop-up without a reward
// hides it at once, so the queue never waits on it. No gestures of its own.
//
// Main thread only.

#include <any>
#include <string>

#include "features/pvp/ContestMgr.h"
#include "shell/SpokenPanel.h"

namespace pvp {

class ContestRewardPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ContestRewardPanel";
  static constexpr int TTS_JOIN_REWARD = 3408;
  static constexpr int TTS_WIN_REWARD = 3409;
  static constexpr int TTS_JOIN_TIEMS = 3412;
  static constexpr int TTS_WIN_TIMES = 3413;

  const std::string& SpokenText() const { return tts_; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }

 private:
  std::string tts_;
  engine::SceneObject* txt_reward_menu_name = nullptr;
  engine::SceneObject* txt_reward_menu_info = nullptr;
};

}  // namespace pvp
