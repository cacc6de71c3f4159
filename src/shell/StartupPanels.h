// The start-up chain: SplashPanel, IntroPanel and OpeningPanel carry the player from the start
// of the application to the login panels, by ear as much as by eye.
//
// - SplashPanel shows the company-name backdrop while the slogan sound plays, fades it out
//   over 0.5 s, hides itself, waits for the platform bridge (at most 1.5 s) and for the preload,
//   shows IntroPanel and is destroyed once the intro shows. Its routine is engine-owned, so it
//   outlives the panel.
// - IntroPanel plays four narrations, one stage per double tap; in the third stage left and
//   right swipes set the speech speed (1..10, stored at once and announced at the new speed).
//   A stage's narration repeats after cfg::Consts SYNTHESIS_DELAY_TIME_VERY_LONG ms of silence
//   after it ended (the tip rule of SpokenPanel). Once the introduction has been completed
//   ("KEY_INTRO_NUM" 1) the second double tap leaves it. A narration without a sound (no audio row,
//   or its clip did not load) is spoken from the stage's text instead, so the stage is never
//   silent.
// - OpeningPanel plays the opening sound, shows the game-name logo (at 67.2 s into a long sound,
//   or when the sound ends, then held 4 s), fades it out over 1 s, plays the spoken guide and
//   then hands over to login: the mist layer, then the token check with a saved token and user
//   name, else PreloginPanel (platform build) or LoginPanel (test build). A touch skips the
//   opening sound or the guide once they have been heard; a double tap skips them always.
//   A guide without a sound counts as heard to its end: the hand-off follows at once.
//
// StartupChain::Skip (the terminal host's skip key) leaves the chain wherever it is and goes
// straight to the login hand-off.
//
// The platform bridge (ready, a platform build, the token check) and the preload flag live above
// this library; they are asked through the hub (hub::Platform(), hub::Startup()), whose defaults
// count the platform as ready, the preload as done, the build as a test build, and answer the
// token check with "not available". A login panel that is not built is announced with
// OnLoginPanelMissing.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Gestures.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "shell/SpokenPanel.h"
#include "ui/View.h"

class TTSController;

namespace ui {
class ViewRegistry;
}

namespace shell {

// One sound of the chain, as the panels use it. The default is a 2D sound of the audio engine.
class StartupSound {
 public:
  virtual ~StartupSound() = default;
  // The clip is there, or its load ended without one.
  virtual bool Loaded() const = 0;
  // Marked played: from Play until it has finished or was stopped.
  virtual bool Playing() const = 0;
  // Seconds; 0 without a clip.
  virtual float Length() const = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
};
using StartupSoundPtr = std::shared_ptr<StartupSound>;

// How the panels make their sounds (tests make fakes of set lengths); unset, a 2D sound of the
// audio engine.
struct StartupSounds {
  // Makes a sound by its cfg::AudioCfg id, not yet played; null when there is none.
  std::function<StartupSoundPtr(int audioCfgId)> makeSound;
  // Hands a sound back.
  std::function<void(const StartupSoundPtr&)> releaseSound;
};

class StartupChain {
 public:
  static StartupSounds& Sounds();
  // The hand-off reached a login panel that is not built yet (the client says so in speech).
  static engine::Event<std::string> OnLoginPanelMissing;
  // Seconds the splash waits for the preload before it goes on anyway (with a log line).
  static constexpr double kPreloadWaitSeconds = 60;
  static constexpr const char* kSplashRoutine = "SplashPanel.waitForHide";

  // Leaves the chain and starts the login hand-off. False (nothing done) when no panel of the
  // chain is showing or loading and the splash routine has ended, or the hand-off has begun.
  static bool Skip();
  // Whether the hand-off to login has begun.
  static bool HandOffStarted();
  // Back to the engine's sounds, no listener and no hand-off (tests).
  static void Reset();

  // The sound helpers of the panels: through Sounds(), or the audio engine.
  static StartupSoundPtr MakeSound(int audioCfgId);
  static void Release(StartupSoundPtr& sound);
  static bool IsPlaying(const StartupSoundPtr& sound) { return sound && sound->Playing(); }

  // The login hand-off: mist layer, then token check or a login panel, then the opening panel
  // is destroyed and the speech-tip panel shown where the constants ask for it.
  static engine::Routine HandOff();
};

class SplashPanel : public ui::View {
 public:
  static constexpr const char* kName = "SplashPanel";
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr double kPlatformWaitSeconds = 1.5;
  // Seconds the splash waits for the slogan to load before it goes on without it.
  static constexpr double kSoundLoadSeconds = 30;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onDestroy() override {}

 private:
  static engine::Routine waitForHide(engine::Handle<engine::SceneObject> companyName,
                                     engine::Handle<engine::SceneObject> background);

  TTSController* mTTSController = nullptr;
  engine::SceneObject* m_companyname_bg = nullptr;
  engine::SceneObject* m_background = nullptr;
};

class IntroPanel : public SpokenPanel {
 public:
  static constexpr const char* kName = "IntroPanel";
  enum class Stage { Intro1 = 0, Intro2 = 1, Intro3 = 2, Intro4 = 3, TTS = 4 };

  static constexpr int TTS_PRESENTATION_ONE = 46;
  static constexpr int TTS_PRESENTATION_TWO = 47;
  static constexpr int TTS_PRESENTATION_THREE = 85;
  static constexpr int TTS_PRESENTATION_FOUR = 86;
  static constexpr int TTS_TTS_SPEED = 87;
  // Seconds of silence granted to a narration while it loads.
  static constexpr double kLoadGraceSeconds = 20;

  Stage CurrentStage() const { return mStage; }
  int TTSSpeed() const { return mTTSSpeed; }
  double LastIntroTime() const { return LastTipsTime(); }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void OnDestroyed() override;
  // The stage's narration again (after a speed change, the third one).
  void RepeatTip() override;

 private:
  void OnDoubleTap(const engine::Gesture& g);
  void OnSwipeEnd(const engine::Gesture& g);
  void tips();
  engine::Routine playAudio(int audioCfgId, int text);
  void ShowText(int text);
  void SpeakTimed(const std::string& text);
  void Leave();

  Stage mStage = Stage::Intro1;
  int mTTSSpeed = 5;
  StartupSoundPtr mAudio;
  StartupSoundPtr mAudio2;
  engine::SceneObject* m_menu = nullptr;
  engine::SceneObject* txt_Label = nullptr;
  engine::SceneObject* m_Label = nullptr;
  engine::SceneObject* m_background = nullptr;
};

class OpeningPanel : public SpokenPanel {
 public:
  static constexpr const char* kName = "OpeningPanel";
  enum class Stage { Cg = 0, Guide = 1 };
  static constexpr double kLogoAtSeconds = 67.2;
  static constexpr float kLogoFadeInSeconds = 0.6f;
  static constexpr double kLogoHoldSeconds = 4;
  static constexpr float kLogoFadeOutSeconds = 1;

  Stage CurrentStage() const { return mStage; }
  bool ShowedLoginPanel() const { return mShowedLoginPanel; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void Tick() override;
  void OnDestroyed() override;

 private:
  void OnTouchDown(const engine::Gesture& g);
  void OnDoubleTap(const engine::Gesture& g);
  void StartLogin();
  engine::Routine play();
  engine::Routine showLogo();
  void ReleaseAll();

  StartupSoundPtr mAudioOpeningCg;
  StartupSoundPtr mAudioLogo;
  int mPlayOpeningCgTimes = 0;
  StartupSoundPtr mAudioGuide;
  int mPlayCommonGuideTimes = 0;
  bool mShowedLoginPanel = false;
  Stage mStage = Stage::Cg;
  engine::SceneObject* m_gamename_bg = nullptr;
  engine::SceneObject* m_background = nullptr;
};

// Registers the three panels (the views module row of the shell).
void RegisterStartupViews(ui::ViewRegistry& registry);

}  // namespace shell
