#pragma once
// NavigationPanel: the panel that stays up while the player is being led somewhere. Shown with
// the hub::NavData of a started navigation as its parameter (without one it hides at once), it
// shows the target map and target, speaks the start tip (TTS_START_NAV, then TTS_NAV_TIP with
// the map and the NPC for an NPC target) and repeats it as TTS_DURING_NAV by the spoken-panel
// base's tip rule. An upward swipe cancels: TTS_CANCEL_NAV is spoken, MapEvent's cancel start
// is raised, the navigation stops (which hides the panel) and the cancel end is raised once the
// cancel speech has ended. The closing speech of the navigation is not interrupted by a tip
// (the repeat counts again from OnNavigationFinishedStart); the panel hides at
// OnNavigationFinishedEnd.
//
// While it shows the panel has the player: every other key is told that the walk is on, the
// tip again (after the arrival, that the role has arrived; after the cancel, that it is
// cancelled): the other swipes, the two-finger swipes and the taps always, as nothing else takes
// them during the walk; the long taps and the double taps (one or two fingers) while a panel
// holds the role (the one that started the walk), when the world's menus, characters and spots
// take none of them.
//
// Main thread only.

#include <any>

#include "hub/INavigation.h"
#include "shell/SpokenPanel.h"

namespace navigation {

class NavigationPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "NavigationPanel";
  static constexpr int TTS_START_NAV = 704;
  static constexpr int TTS_DURING_NAV = 705;
  static constexpr int TTS_NAV_TIP = 706;
  static constexpr int TTS_NAV_FINISHED_TIP = 707;
  static constexpr int TTS_CANCEL_NAV = 716;

  enum class Stage { Navigation = 0, CancelNavigation = 1 };

  Stage GetStage() const { return mStage; }
  const hub::NavData& Data() const { return mNavData; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return mStage == Stage::Navigation; }

 private:
  void tips();
  void OnSwipeEnd(const engine::Gesture& gesture);
  // A key the walk does not use: where the walk stands.
  void AnswerKey();
  void HideSelf();

  bool mFirstTime = true;
  // The closing speech has begun (OnNavigationFinishedStart).
  bool mArrived = false;
  hub::NavData mNavData;
  Stage mStage = Stage::Navigation;
  engine::SceneObject* m_nav = nullptr;
  engine::SceneObject* txt_target_map_name = nullptr;
  engine::SceneObject* txt_target_npc_name = nullptr;
};

}  // namespace navigation
