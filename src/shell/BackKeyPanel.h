#pragma once
// BackKeyPanel: opened by the shell when the back key is pressed (the terminal host's Escape).
// It plays the recorded prompt cfg::Consts AUDIO_CFG_ID_BACK_KEY with every other sound turned
// down, repeats it SYNTHESIS_DELAY_TIME_VERY_LONG ms after it ended (the tip rule of the
// spoken-panel base), quits the application on a
// double tap and closes on an upward swipe: from touch start to touch up the finger must move
// up within 15 degrees of straight up (dy > 0 and dy / dx above 3.7320504 or below -3.7320509;
// dx 0 counts as steep). A host without touches (keys only) sends a bare swipe up, which closes
// it as well. While it shows it alone hears gestures (engine::Gestures::Capture): a key meant
// for the question never reaches the panel below it. Any other gesture (a sideways or downward
// swipe, a tap, a long tap, a two-finger swipe) is no answer and asks the question again. Without a
// recorded prompt (none configured, no audio engine, or the sound did not load) the panel speaks
// text 156, the quit confirmation, and repeats it the same way.
//
// The shell's back-key flag (set when it opens the panel) is cleared through OnInputStateCleared
// by both exits and also by every other hide (all panels closed), so the back key always opens
// the panel again.
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "audio/Audio.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Resets.h"
#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

class BackKeyPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BackKeyPanel";
  static constexpr float kLoadWaitSeconds = 20;
  // Spoken in place of the recorded prompt when there is none: the quit confirmation.
  static constexpr int TTS_QUIT_WARN = 156;
  // A prompt whose text is not loaded yet is tried again after this long.
  static constexpr double kRetrySeconds = 1;
  // What the panel says as it goes: the question cancelled (a swipe up, the back key again),
  // or the game quitting (a double tap).
  static constexpr const char* kQuitCancelled = "已取消退出";
  static constexpr const char* kQuitting = "正在退出";

  // The back-key flag of the shell is to be cleared (Main joins it).
  static engine::Event<> OnInputStateCleared;
  // No listener (tests).
  static void Reset();

  void onDoubleClick();
  // The release of a touch at (x, y) (the pressed flag false).
  void onPress(bool pressed, engine::Vector2 at);
  static bool IsSteepUp(engine::Vector2 v);

  AudioPtr mAudio;
  engine::Vector2 beginVector2{0, 0};
  engine::Vector2 endVector2{0, 0};
  engine::Vector2 vector2{0, 0};
  engine::SceneObject* btn_back = nullptr;

 protected:
  void OnCreated() override;
  void onInit() override { SetLayer(LAYER_ALERT); }
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // Gone with its scene while it showed: the gestures go back to every listener.
  void OnDestroyed() override;
  // Plays the prompt again.
  void RepeatTip() override;
  // The question alone speaks while it shows: the tips below it wait.
  bool TakesTheScreen() const override { return true; }
  // A second back key cancels the question; then the base's tip repeat.
  void Tick() override;

 private:
  engine::Routine playAudio();
  void Close();
  bool mPressed = false;
  int mCapture = 0;  // the first of its gesture listeners, which alone hear while it shows
  std::int64_t mShownFrame = -1;  // the back key of this frame is the one that opened it
};
