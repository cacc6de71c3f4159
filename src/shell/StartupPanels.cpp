/*
 * Runs the start-up sequence from splash to login: a slogan with the company name, a spoken
 * introduction with a speech speed setting, an opening film with logo and guide, then the hand-off
 * to the login panels. Control passes from panel to panel through the view manager, while routines
 * wait with time limits so that a slow sound or panel delays the sequence but does not hold it for
 * good. The hand-off can be reached from the end of the opening panel or from a skip, and one
 * shared flag lets only the first of them start it. Sounds are made and given back through
 * StartupChain, which prefers installed hooks over the audio engine.
 */
#include "shell/StartupPanels.h"

#include <algorithm>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/TextTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"
#include "engine/ui/UITweener.h"
#include "hub/IPlatform.h"
#include "hub/IStartup.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "ui/UIAnimations.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace shell {

namespace {

using engine::GestureKind;
using engine::SwipeDirection;

// A 2D sound of the audio engine, with no transform, a zero offset and no postfix.
class EngineSound : public StartupSound {
 public:
  explicit EngineSound(AudioPtr a) : audio(std::move(a)) {}
  // A failed or released clip counts as loaded, so that a wait for loading ends at once instead of
  // running to its time limit. Callers therefore still have to look at Length() before they rely
  // on the clip.
  bool Loaded() const override { return audio->Loaded || audio->Released || audio->LoadFailed; }
  // For a clip that does not loop, the clock decides as well as the engine's flag: started at 20.0
  // with a length of 3.0, it counts as playing up to 23.1. A looping clip has no such end and
  // plays until it is stopped, released or failed.
  bool Playing() const override {
    if (!audio->IsPlayed || audio->Released || audio->LoadFailed) return false;
    // A clip that has run its length has ended, also where no frame of the audio engine has
    // stopped it yet (as the engine's own wait for one playing judges it).
    if (audio->audioSource && audio->audioSource->Clip() &&
        !(audio->audioCfg && audio->audioCfg->loop))
      return engine::Clock::RealTime() <= audio->mCurPlayStartTime + audio->GetLength() + 0.1;
    return true;
  }
  float Length() const override { return audio->GetLength(); }
  void Play() override { audio->Play(); }
  void Stop() override { audio->Stop(); }
  AudioPtr audio;
};

// Shared by the panels and the skip, since the sequence outlives each single panel. handOff stays
// true once set, until Reset() replaces the whole state, and the splash handle also tells whether
// the splash routine is still running.
struct ChainState {
  bool handOff = false;
  engine::RoutineHandle splash;
  engine::RoutineHandle handOffRoutine;
};
// Built on first use, so it does not depend on the order in which static objects are initialized.
ChainState& State() {
  static ChainState state;
  return state;
}

void SetActive(engine::SceneObject* obj, bool active) {
  if (obj) obj->SetActive(active);
}

void FadeTo(engine::SceneObject* obj, float seconds, float from, float to) {
  if (obj) ui::TweenAlphaEx::Begin(*obj, seconds, from, to);
}

// A name without a registered view type counts as not shown, and the view manager is not asked
// about it.
bool ShownByName(const char* name) {
  ui::ViewType t = ViewManager::Name2Type(name);
  return t && ViewManager::GetInstance().IsShow(t);
}

}  // namespace

// --- The chain -------------------------------------------------------------------------------

StartupSounds& StartupChain::Sounds() {
  static StartupSounds sounds;
  return sounds;
}

// The routines are stopped before the state is overwritten, because afterwards no handle would be
// left here to stop them by. The sound hooks and the event's listeners go too, so they have to be
// installed again after a reset.
void StartupChain::Reset() {
  Sounds() = StartupSounds{};
  OnLoginPanelMissing.Clear();
  State().splash.Stop();
  State().handOffRoutine.Stop();
  State() = ChainState{};
}
const engine::Resets::Entry kResetEntry("StartupChain", engine::Resets::kShell,
                                        &StartupChain::Reset);

bool StartupChain::HandOffStarted() {
  return State().handOff;
}

// An installed hook answers first and bypasses the config lookup. Otherwise the result is null for
// id 0, an id without a row, no audio controller or a failed creation, so callers have to test it
// before use.
StartupSoundPtr StartupChain::MakeSound(int audioCfgId) {
  const StartupSounds& h = Sounds();
  if (h.makeSound) return h.makeSound(audioCfgId);
  // No row: no sound (the callers go on as after a sound that has ended).
  if (audioCfgId == 0 || !cfg::AudioCfg::Get(audioCfgId)) return nullptr;
  AudioController* ac = ProjectUtils::GetAudioController();
  if (!ac) ac = AudioController::Instance();
  if (!ac) return nullptr;
  AudioPtr a = ac->Create(audioCfgId, nullptr, {}, "");
  return a ? std::make_shared<EngineSound>(std::move(a)) : nullptr;
}

// The caller's pointer is emptied before the hook or the controller runs, so a second release of
// the same pointer does nothing. That is why the panels can call this freely from hide, destroy
// and restart.
void StartupChain::Release(StartupSoundPtr& sound) {
  if (!sound) return;
  StartupSoundPtr s = std::move(sound);
  sound.reset();
  const StartupSounds& h = Sounds();
  if (h.releaseSound) {
    h.releaseSound(s);
    return;
  }
  // Only sounds made by the engine path go back to the controller; for another implementation,
  // dropping the reference is all that happens here.
  if (auto* e = dynamic_cast<EngineSound*>(s.get())) {
    AudioController* ac = ProjectUtils::GetAudioController();
    if (!ac) ac = AudioController::Instance();
    if (ac) ac->Release(e->audio);
  }
}

// Returns true only if this call started the hand-off. It refuses once the hand-off has begun, and
// also when neither the splash routine runs nor one of the three panels is shown.
bool StartupChain::Skip() {
  ChainState& st = State();
  if (st.handOff) return false;
  ViewManager& vm = ViewManager::GetInstance();
  const bool running = st.splash.Running();
  const bool shown = ShownByName(SplashPanel::kName) || ShownByName(IntroPanel::kName) ||
                     ShownByName(OpeningPanel::kName);
  if (!running && !shown) return false;
  engine::Log::Info("[StartupChain.Skip] the start-up chain is skipped");
  // Stopped first: if it went on, the splash routine would later show the intro on top of the
  // hand-off.
  st.splash.Stop();
  vm.Destroy(SplashPanel::kName);
  // Also while loading: the view manager keeps the hide for when the load completes.
  for (const char* name : {IntroPanel::kName, OpeningPanel::kName})
    if (ui::ViewType t = ViewManager::Name2Type(name)) vm.HideView(t);
  // Set before the routine starts, so that a late StartLogin() from the opening panel finds it and
  // returns.
  st.handOff = true;
  st.handOffRoutine = engine::Routines::Start(HandOff(), "StartupChain.HandOff");
  return true;
}

// Shows the mist panel, then picks the login route, then removes the opening panel. Each wait has
// a limit and a timeout does not end the routine, so the later steps are still reached when a
// panel is slow.
engine::Routine StartupChain::HandOff() {
  State().handOff = true;
  ViewManager& vm = ViewManager::GetInstance();
  // A skip before the preload: the login panels need it.
  if (!hub::Startup().PreloadReady()) {
    auto ready = [] { return hub::Startup().PreloadReady(); };
    if (!co_await engine::UntilOr(ready, kPreloadWaitSeconds))
      engine::Log::Warning("[StartupChain.HandOff] the preload is not ready; going on");
  }
  // A panel not built yet is neither shown nor waited for: the hand-off goes on to the next
  // one without a word (asked to show, the view manager would answer the skip key with "not
  // available" while the hand-off itself goes on).
  auto showAndWait = [&vm](const char* name) -> bool {
    if (ViewManager::Name2Type(name) == nullptr) {
      engine::Log::Info(std::string("[StartupChain.HandOff] ") + name +
                        " is not built yet; going on");
      return false;
    }
    vm.ShowView(name);
    return true;
  };
  auto missing = [](const char* name) { OnLoginPanelMissing.Raise(name); };
  if (showAndWait("MistPanel")) {
    auto mist = [] { return ShownByName("MistPanel"); };
    co_await engine::UntilOr(mist, ViewManager::kPanelWaitSeconds);
  }
  const Settings& s = Settings::Instance();
  // Both values are needed for the token check. With a token but an empty username, the player
  // goes to the prelogin panel on a platform build and to the login panel elsewhere.
  if (!s.GetToken().empty() && !s.GetUsername().empty()) {
    hub::Platform().CheckToken();
  } else if (hub::Platform().IsPlatformBuild()) {
    engine::Log::Error("[OpeningPanel.showLoginPanel] openingpanel token is null22222");
    if (showAndWait("PreloginPanel")) {
      auto shown = [] { return ShownByName("PreloginPanel"); };
      co_await engine::UntilOr(shown, ViewManager::kPanelWaitSeconds);
    } else {
      missing("PreloginPanel");
    }
  } else {
    engine::Log::Error("[OpeningPanel.showLoginPanel] openingpanel token is null11111");
    if (showAndWait("LoginPanel")) {
      auto shown = [] { return ShownByName("LoginPanel"); };
      co_await engine::UntilOr(shown, ViewManager::kPanelWaitSeconds);
    } else {
      missing("LoginPanel");
    }
  }
  // Comes after the waits, so that the opening panel is kept until the login panel is shown or its
  // time has run out. On the token route there is no wait and it goes at once.
  ViewManager::GetInstance().Destroy(OpeningPanel::kName);
  if (cfg::Consts::IS_TTS_SHOW_INFO && !ShownByName("TTSTipPanel"))
    ViewManager::GetInstance().ShowView("TTSTipPanel");
}

void RegisterStartupViews(ui::ViewRegistry& registry) {
  registry.AddView<SplashPanel>();
  registry.AddView<IntroPanel>();
  registry.AddView<OpeningPanel>();
}

// --- Splash ----------------------------------------------------------------------------------

void SplashPanel::OnCreated() {
  View::OnCreated();
  m_companyname_bg = Owner().Find("splash_cp/m_companyname_bg");
  m_background = Owner().Find("m_background");
  ViewManager::GetInstance().addView(this);
}

void SplashPanel::onInit() {
  mTTSController = TTSController::Instance();
  SetLayer(LAYER_SPLASH);
}

void SplashPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  SetActive(m_companyname_bg, false);
  ChainState& st = State();
  // A second show while the routine runs must not start another one, which would play the slogan
  // twice and overwrite the only handle to the first.
  if (!st.splash.Running())
    st.splash = Utils::StartConroutine(StartupChain::kSplashRoutine,
                                       waitForHide(m_companyname_bg, m_background));
  SetUITextureName(m_background, cfg::Consts::UITEXTURE_PATH_MIST);
}

// Its handle is kept in the chain state and it works on object handles instead of the panel's
// members, because it goes on after hiding the panel and finally destroys it. The helpers ignore a
// null object.
engine::Routine SplashPanel::waitForHide(engine::Handle<engine::SceneObject> companyName,
                                         engine::Handle<engine::SceneObject> background) {
  SetActive(background.Get(), false);
  SetActive(companyName.Get(), true);
  StartupSoundPtr slogan = StartupChain::MakeSound(cfg::Consts::AUDIO_CFG_ID_SLOGAN);
  if (slogan) {
    slogan->Play();
    // Played once: it has loaded and is no longer marked played (a clip that never loads
    // ends the wait too).
    auto loaded = [&slogan] { return slogan->Loaded(); };
    if (!co_await engine::UntilOr(loaded, kSoundLoadSeconds))
      engine::Log::Warning("[SplashPanel.waitForHide] the slogan did not load; going on");
    // A length of zero or less ends the wait at once, as after a failed load. The limit below is
    // the length plus one second, so a slogan of 3 seconds holds the splash for 4 at most even if
    // it never reports its end.
    auto ended = [&slogan] { return !slogan->Playing() || slogan->Length() <= 0; };
    co_await engine::UntilOr(ended, slogan->Length() + 1.0);
    StartupChain::Release(slogan);
  }
  FadeTo(companyName.Get(), kFadeSeconds, 1, 0);
  co_await engine::Seconds(kFadeSeconds);
  SetActive(background.Get(), true);
  ViewManager& vm = ViewManager::GetInstance();
  vm.HideView(ViewManager::Name2Type(kName));
  co_await engine::NextFrame();

  // A platform that is ready goes on at once; one that never says so holds the splash for
  // kPlatformWaitSeconds at most.
  auto platformReady = [] { return hub::Platform().IsReady(); };
  if (!platformReady()) co_await engine::UntilOr(platformReady, kPlatformWaitSeconds);
  auto preload = [] { return hub::Startup().PreloadReady(); };
  if (!co_await engine::UntilOr(preload, StartupChain::kPreloadWaitSeconds))
    engine::Log::Warning("[SplashPanel.waitForHide] the preload is not ready; going on");

  vm.ShowView(IntroPanel::kName);
  auto introShown = [] { return ShownByName(IntroPanel::kName); };
  if (!co_await engine::UntilOr(introShown, ViewManager::kPanelWaitSeconds))
    engine::Log::Error("[SplashPanel.waitForHide] IntroPanel did not show");
  // The hidden splash is destroyed only after the wait for the intro, and also when the intro did
  // not show in time.
  ViewManager::GetInstance().Destroy(kName);
}

// --- Intro -----------------------------------------------------------------------------------

void IntroPanel::OnCreated() {
  View::OnCreated();
  m_menu = Owner().Find("m_menu");
  txt_Label = Owner().Find("m_menu/txt_Label");
  m_Label = Owner().Find("m_menu/m_Label");
  m_background = Owner().Find("m_background");
  ViewManager::GetInstance().addView(this);
}

void IntroPanel::onInit() {
  SetLayer(LAYER_SPLASH);
  ShowText(TTS_PRESENTATION_ONE);
}

void IntroPanel::ShowText(int text) {
  SetLabelText(txt_Label, Utils::GetString(text));
}

void IntroPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  RestartTipCount();
  // Gives back the sound of an earlier show before the member is overwritten. This sound
  // accompanies the narration in mAudio2 and is kept through the stage changes until Leave().
  StartupChain::Release(mAudio);
  mAudio = StartupChain::MakeSound(cfg::Consts::AUDIO_CFG_ID_PRESENTATION_FIVE);
  if (mAudio) mAudio->Play();
  mTTSSpeed = Settings::Instance().GetTTSSpeed();
  JoinGesture(GestureKind::DoubleTap, [this](const engine::Gesture& e) { OnDoubleTap(e); });
  JoinSwipe([this](const engine::Gesture& e) { OnSwipeEnd(e); });
  mStage = Stage::Intro1;
  SetUITextureName(m_background, cfg::Consts::UITEXTURE_PATH_MIST);
  tips();
}

// Shared by hide and destroy, and harmless when run twice. Routines stop first, since a
// playAudio() still waiting for its clip could otherwise resume and start the narration after the
// panel has been left.
void IntroPanel::Leave() {
  StopAllRoutines();
  StartupChain::Release(mAudio);
  StartupChain::Release(mAudio2);
  LeaveAll();
}

void IntroPanel::onHide(ui::ViewType) {
  Leave();
  if (TTSController* t = TTSController::Instance()) t->StopSynthesis();
}

void IntroPanel::OnDestroyed() {
  Leave();
  SpokenPanel::OnDestroyed();
}

void IntroPanel::SpeakTimed(const std::string& text) {
  SpeakTip(text);
}

// Presents the current stage from its beginning, so callers have to set mStage first. The narrated
// stages stop the running routines before starting a new one, which keeps a narration still
// loading for the previous stage from playing over this one.
void IntroPanel::tips() {
  switch (mStage) {
    case Stage::Intro1:
      StopAllRoutines();
      StartRoutine(playAudio(cfg::Consts::AUDIO_CFG_ID_PRESENTATION_ONE, TTS_PRESENTATION_ONE));
      return;
    case Stage::Intro2:
      StopAllRoutines();
      StartRoutine(playAudio(cfg::Consts::AUDIO_CFG_ID_PRESENTATION_TWO, TTS_PRESENTATION_TWO));
      return;
    case Stage::Intro3:
      StopAllRoutines();
      StartRoutine(playAudio(cfg::Consts::AUDIO_CFG_ID_PRESENTATION_THREE, TTS_PRESENTATION_THREE));
      return;
    case Stage::Intro4:
      StopAllRoutines();
      StartRoutine(playAudio(cfg::Consts::AUDIO_CFG_ID_PRESENTATION_FOUR, TTS_PRESENTATION_FOUR));
      return;
    case Stage::TTS:
      // The recorded narration is cut off so that the spoken speed value is not heard over it.
      if (StartupChain::IsPlaying(mAudio2)) StartupChain::Release(mAudio2);
      Settings::Instance().SetTTSSpeed(mTTSSpeed, true);
      SpeakTimed(Utils::GetString(TTS_TTS_SPEED, {Utils::GetNumberTTSText(mTTSSpeed)}));
      return;
  }
}

// Plays the recording for a stage, or speaks its text when there is no sound or when no usable
// length is known after the loading time.
engine::Routine IntroPanel::playAudio(int audioCfgId, int text) {
  StartupChain::Release(mAudio2);
  mAudio2 = StartupChain::MakeSound(audioCfgId);
  if (!mAudio2) {
    // No recorded narration: the stage's text is spoken instead.
    SpeakTimed(Utils::GetString(text));
    co_return;
  }
  // A provisional end that covers the loading time; once the length is known it is replaced below.
  // A clip of 6 seconds ready at 50.0 gives a tip end of 56.0.
  SetTipEnd(engine::Clock::RealTime() + kLoadGraceSeconds);
  // A second reference keeps the sound object alive across the wait, even if mAudio2 is released
  // or replaced meanwhile.
  StartupSoundPtr narration = mAudio2;
  auto loaded = [&narration] { return narration->Loaded(); };
  co_await engine::UntilOr(loaded, kLoadGraceSeconds);
  if (narration->Length() <= 0) {
    SpeakTimed(Utils::GetString(text));
    co_return;
  }
  SetTipEnd(engine::Clock::RealTime() + narration->Length());
  narration->Play();
}

void IntroPanel::RepeatTip() {
  // A repeat after a speed change gives the full instructions of the third stage again, not just
  // the last speed value. The chosen speed is kept, and swipes work in both stages.
  if (mStage == Stage::TTS) mStage = Stage::Intro3;
  tips();
}

void IntroPanel::OnDoubleTap(const engine::Gesture&) {
  ProjectUtils::PlayAudioDoubleTap();
  ViewManager& vm = ViewManager::GetInstance();
  switch (mStage) {
    case Stage::Intro1:
      ShowText(TTS_PRESENTATION_TWO);
      mStage = Stage::Intro2;
      tips();
      return;
    case Stage::Intro2:
      // A player who has finished the introduction before leaves after the second stage and skips
      // the speed setting and the closing text.
      if (Settings::Instance().GetIntroNum() != 0) {
        vm.HideView(ViewManager::Name2Type(kName));
        vm.ShowView(OpeningPanel::kName);
        return;
      }
      SetActive(m_Label, false);
      mStage = Stage::Intro3;
      mTTSSpeed = Settings::Instance().GetTTSSpeed();
      ShowText(TTS_PRESENTATION_THREE);
      tips();
      return;
    case Stage::Intro3:
    case Stage::TTS:
      mStage = Stage::Intro4;
      ShowText(TTS_PRESENTATION_FOUR);
      SetActive(m_Label, true);
      tips();
      return;
    case Stage::Intro4:
      // Recorded only at the very end, so an introduction broken off earlier is given in full next
      // time.
      Settings::Instance().SetIntroNum(1);
      ProjectUtils::PlayAudioDoubleTap();
      vm.HideView(ViewManager::Name2Type(kName));
      vm.ShowView(OpeningPanel::kName);
      return;
  }
}

// Swipes change the speed only in the third stage and in the speed stage that follows it. Values
// stay within 1 to 10: at 10 a right swipe gives min(11, 10) = 10, at 1 a left swipe gives max(0,
// 1) = 1. Even then the value is spoken again, while other directions are ignored.
void IntroPanel::OnSwipeEnd(const engine::Gesture& g) {
  if (mStage != Stage::Intro3 && mStage != Stage::TTS) return;
  if (g.swipe == SwipeDirection::Right) {
    ProjectUtils::PlayAudioSwipeRight();
    mTTSSpeed = std::min(mTTSSpeed + 1, 10);
  } else if (g.swipe == SwipeDirection::Left) {
    ProjectUtils::PlayAudioSwipeLeft();
    mTTSSpeed = std::max(mTTSSpeed - 1, 1);
  } else {
    return;
  }
  mStage = Stage::TTS;
  Settings::Instance().SetTTSSpeed(mTTSSpeed, true);
  tips();
}

// --- Opening ---------------------------------------------------------------------------------

void OpeningPanel::OnCreated() {
  View::OnCreated();
  m_gamename_bg = Owner().Find("m_gamename_bg");
  m_background = Owner().Find("m_background");
  ViewManager::GetInstance().addView(this);
}

void OpeningPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinGesture(GestureKind::TouchDown, [this](const engine::Gesture& e) { OnTouchDown(e); });
  JoinGesture(GestureKind::DoubleTap, [this](const engine::Gesture& e) { OnDoubleTap(e); });
  // This count and the guide's below decide whether a single touch may cut the sound short, so
  // they are read before play() starts.
  mPlayOpeningCgTimes = Settings::Instance().GetPlayOpeningCgTimes();
  SetUITextureName(m_background, cfg::Consts::UITEXTURE_PATH_MIST);
  mShowedLoginPanel = false;
  mPlayCommonGuideTimes = Settings::Instance().GetPlayCommonGuideTimes();
  StartRoutine("play", play());
}

void OpeningPanel::ReleaseAll() {
  StartupChain::Release(mAudioOpeningCg);
  StartupChain::Release(mAudioLogo);
  StartupChain::Release(mAudioGuide);
}

void OpeningPanel::onHide(ui::ViewType) {
  LeaveAll();
  ReleaseAll();
}

void OpeningPanel::OnDestroyed() {
  ReleaseAll();
  SpokenPanel::OnDestroyed();
}

engine::Routine OpeningPanel::showLogo() {
  SetActive(m_background, false);
  SetActive(m_gamename_bg, true);
  FadeTo(m_gamename_bg, kLogoFadeInSeconds, 0.2f, 1);
  co_await engine::Seconds(kLogoFadeInSeconds);
}

// Runs film, logo and guide in turn. It polls the film's sound instead of being told of its end,
// so a touch only has to stop that sound to move the sequence on.
engine::Routine OpeningPanel::play() {
  SetActive(m_background, true);
  SetActive(m_gamename_bg, false);
  StartupChain::Release(mAudioOpeningCg);
  mAudioOpeningCg = StartupChain::MakeSound(cfg::Consts::AUDIO_CFG_ID_OPENING_CG);
  if (mAudioOpeningCg) mAudioOpeningCg->Play();
  const double start = engine::Clock::RealTime();
  bool showLogoFlag = false;
  while (StartupChain::IsPlaying(mAudioOpeningCg)) {
    co_await engine::EndOfFrame();
    // The sound is tested again because it may have ended during the frame just waited for; in
    // that case the logo is left to the branch after the loop.
    if (!showLogoFlag && StartupChain::IsPlaying(mAudioOpeningCg) &&
        engine::Clock::RealTime() - start > kLogoAtSeconds) {
      showLogoFlag = true;
      co_await showLogo();
    }
  }
  Settings::Instance().SetPlayOpeningCgTimes(mPlayOpeningCgTimes + 1);
  // Reached when the film was missing, was stopped early or ended before the logo was due. The
  // logo is then shown here and held for a while, as there is no film left to fill that time.
  if (!showLogoFlag) {
    co_await showLogo();
    co_await engine::Seconds(kLogoHoldSeconds);
  }
  FadeTo(m_gamename_bg, kLogoFadeOutSeconds, 1, 0);
  // A fade from 1 to 1 over no time makes the background fully opaque at once, behind the logo
  // that is fading out.
  FadeTo(m_background, 0, 1, 1);
  SetActive(m_background, true);
  co_await engine::Seconds(kLogoFadeOutSeconds);
  // From here on, touches act on the guide instead of the film.
  mStage = Stage::Guide;
  StartupChain::Release(mAudioGuide);
  mAudioGuide = StartupChain::MakeSound(cfg::Consts::AUDIO_CFG_ID_COMMON_GUIDE);
  if (mAudioGuide) {
    mAudioGuide->Play();
  } else if (!mShowedLoginPanel) {
    // No guide to hear: as after a guide that has ended.
    mShowedLoginPanel = true;
    Settings::Instance().SetPlayCommonGuideTimes(mPlayCommonGuideTimes + 1);
    StartLogin();
  }
}

// Callable from several places: the shared flag lets the first call through and turns the others
// into no-ops, also after a skip. It is set before the routine starts, so there is no gap in which
// a second call could pass.
void OpeningPanel::StartLogin() {
  ChainState& st = State();
  if (st.handOff) return;
  st.handOff = true;
  // Engine-owned: the hand-off destroys this panel.
  st.handOffRoutine =
      engine::Routines::Start(StartupChain::HandOff(), "OpeningPanel.showLoginPanel");
}

// A single touch skips only what was counted at least once before: with a count of 0 the film or
// guide plays on, with 1 it is cut off.
void OpeningPanel::OnTouchDown(const engine::Gesture&) {
  if (mStage == Stage::Cg) {
    if (StartupChain::IsPlaying(mAudioOpeningCg) && mPlayOpeningCgTimes >= 1) {
      // Stopped but not released, so that play() still holds the object it polls and leaves its
      // loop; ReleaseAll() gives it back later.
      mAudioOpeningCg->Stop();
      StartupChain::Release(mAudioLogo);
      mAudioLogo = StartupChain::MakeSound(cfg::Consts::AUDIO_CFG_ID_LOGO);
      if (mAudioLogo) mAudioLogo->Play();
    }
    return;
  }
  if (mAudioGuide && mPlayCommonGuideTimes >= 1) {
    // Empties mAudioGuide, so Tick() no longer takes this guide for one that ended by itself.
    StartupChain::Release(mAudioGuide);
    if (!mShowedLoginPanel) {
      mShowedLoginPanel = true;
      StartLogin();
    }
  }
}

// Raises the count first and then acts as a touch. With a stored count of 0 it becomes 1, which
// meets the condition in OnTouchDown(), so a double tap can skip even on the first run where a
// single touch cannot.
void OpeningPanel::OnDoubleTap(const engine::Gesture& g) {
  Settings& s = Settings::Instance();
  if (mStage == Stage::Cg) {
    s.SetPlayOpeningCgTimes(mPlayOpeningCgTimes + 1);
    mPlayOpeningCgTimes = s.GetPlayOpeningCgTimes();
  } else {
    s.SetPlayCommonGuideTimes(mPlayCommonGuideTimes + 1);
    mPlayCommonGuideTimes = s.GetPlayCommonGuideTimes();
  }
  OnTouchDown(g);
}

// Notices that the guide has ended by itself and starts the login. The flag and the emptied
// pointer make this happen once, and the guide is counted as heard here.
void OpeningPanel::Tick() {
  SpokenPanel::Tick();
  if (mAudioGuide && !mAudioGuide->Playing() && !mShowedLoginPanel) {
    StartupChain::Release(mAudioGuide);
    StartLogin();
    mShowedLoginPanel = true;
    Settings::Instance().SetPlayCommonGuideTimes(mPlayCommonGuideTimes + 1);
  }
}

// Raised by HandOff() with the panel's name when the login or prelogin panel has no view type. A
// missing mist panel is only logged.
engine::Event<std::string> StartupChain::OnLoginPanelMissing{"StartupChain.OnLoginPanelMissing"};

}  // namespace shell
