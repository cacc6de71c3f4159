#pragma once
// AutoNavPanel: a simpler panel of the navigation panel's kind that starts a task's navigation
// itself. Shown with a task id (int) as its parameter (without one it hides at once), it holds
// the role's control while it shows, leads the role by the task's state (to the NPC that gives
// it, to the task's NPC or spot while it runs, to the NPC that rewards it), shows the target
// map and target and speaks the start tip (TTS_START_NAV, then TTS_NAV_TIP with the map and the
// NPC for an NPC target); every repetition is the start tip again. A task without a target
// hides the panel. It has no cancel gesture; the closing speech of the navigation is not
// interrupted by a tip and the panel hides at OnNavigationFinishedEnd.
//
// Main thread only.

#include <any>

#include "hub/INavigation.h"
#include "shell/SpokenPanel.h"

namespace navigation {

class AutoNavPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AutoNavPanel";
  static constexpr int TTS_START_NAV = 704;
  static constexpr int TTS_DURING_NAV = 705;
  static constexpr int TTS_NAV_TIP = 706;
  static constexpr int TTS_NAV_FINISHED_TIP = 707;

  const hub::NavData& Data() const { return mNavData; }
  int TaskCfgId() const { return mTaskCfgId; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
  void RepeatTip() override {
    mFirstTime = true;
    tips();
  }

 private:
  void startNavigation();
  void tips();
  void HideSelf();

  bool mFirstTime = true;
  int mTaskCfgId = 0;
  hub::NavData mNavData;
  engine::SceneObject* m_nav = nullptr;
  engine::SceneObject* txt_target_map_name = nullptr;
  engine::SceneObject* txt_target_info = nullptr;
};

}  // namespace navigation
