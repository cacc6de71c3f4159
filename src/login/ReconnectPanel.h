#pragma once
// ReconnectPanel: the spoken panel the connection manager shows when the session closes after
// the player had logged in (a lost connection, a failed keep-alive, a close on regaining focus).
//
// Showing it silences and empties the game world (the world teardown event, every panel closed
// without speech, the connecting sound stopped) and loads the empty scene; then a label and a
// spoken tip, repeated for as long as the panel shows, tell the player that the network is
// unstable and that they may reconnect. A double tap reconnects, but only once the empty scene
// has loaded (or its load has failed or timed out: the player is never left waiting); a swipe
// downwards quits the application at any time. The connection manager hides the panel when the
// server sends back-to-login or relogin-failed and destroys it when a login finishes. Closing
// all panels never closes it.
//
// The tip (at the most urgent priority) repeats by the rule of the spoken-panel base: after
// each speech's estimated length and a pause of cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG
// milliseconds on the real-time clock, never during a guide, never with a pause of 0 or less.
// Nothing is spoken before the first tip of the panel's life; a panel shown again from the
// panel cache keeps the time of its last tip, so it may repeat it in its first frame.
//
// Main thread only.

#include "engine/Gestures.h"
#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

class ReconnectPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ReconnectPanel";
  static constexpr int NEETWORK_UNSTABLE_PLZ_RECONNECT = 63;

  enum class Stage { LoadEmptyScene = 0, CanReconnect = 1 };

  Stage GetStage() const { return mStage; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  engine::Routine EmptyScene();
  void OnDoubleTap();
  void OnSwipe(const engine::Gesture& gesture);

  Stage mStage = Stage::LoadEmptyScene;
  engine::SceneObject* txt_info = nullptr;
};
