#include "shell/BackKeyPanel.h"

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

void BackKeyPanel::OnCreated() {
  View::OnCreated();
  btn_back = Owner().Find("btn_back");
  ViewManager::GetInstance().addView(this);
}

void BackKeyPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  AudioController* ac = AudioController::Instance();
  if (ac && cfg::Consts::AUDIO_CFG_ID_BACK_KEY > 0)
    mAudio = ac->Create(cfg::Consts::AUDIO_CFG_ID_BACK_KEY, nullptr, engine::Vector3(0, 0, 0), "");
  StopRoutine("playAudio");
  StartRoutine("playAudio", playAudio());
  if (ac) ac->VolumeDown(true);  // held while the panel shows
  mPressed = false;
  mShownFrame = engine::Clock::FrameCount();
  // The question alone takes the screen while it shows: the panels below, the gesture menus
  // and the world hear none of its keys.
  engine::Gestures& gestures = engine::Gestures::Instance();
  mCapture = gestures.NextToken();
  JoinDoubleTap([this] { onDoubleClick(); });
  JoinGesture(engine::GestureKind::TouchStart, [this](const engine::Gesture& e) {
    beginVector2 = engine::Vector2(e.x, e.y);
    mPressed = true;
  });
  JoinGesture(engine::GestureKind::TouchUp, [this](const engine::Gesture& e) {
    if (mPressed) onPress(false, engine::Vector2(e.x, e.y));
  });
  JoinSwipe([this](const engine::Gesture& e) {
    // A swipe of a held touch is judged by the touch's lift; keys only send a bare swipe.
    if (mPressed) return;
    if (e.swipe == engine::SwipeDirection::Up)
      Close();
    else
      RepeatTip();
  });
  // Any other gesture is no answer: the question is asked again.
  for (engine::GestureKind kind : {engine::GestureKind::SimpleTap, engine::GestureKind::LongTap,
                                   engine::GestureKind::TwoFingerSwipeEnd})
    JoinGesture(kind, [this](const engine::Gesture&) { RepeatTip(); });
  gestures.Capture(mCapture, gestures.NextToken() - 1);
}

void BackKeyPanel::onHide(ui::ViewType) {
  LeaveAll();
  engine::Gestures::Instance().Release(mCapture);
  StopRoutine("playAudio");
  if (AudioController* ac = AudioController::Instance()) {
    if (mAudio) ac->Release(mAudio);
    ac->VolumeUp(false);
  }
  mAudio.reset();
  StopTips();
  // However the panel went (its exits or all panels closed), the back key works again.
  OnInputStateCleared.Raise();
}

void BackKeyPanel::OnDestroyed() {
  engine::Gestures::Instance().Release(mCapture);
  SpokenPanel::OnDestroyed();
}

namespace {
void SayLeaving(const char* text) {
  TTSController* tts = TTSController::Instance();
  if (tts) tts->Synthesis(text, TTSController::Normal);
}
}  // namespace

void BackKeyPanel::onDoubleClick() {
  SayLeaving(kQuitting);
  OnInputStateCleared.Raise();
  engine::Engine::Quit();
}

bool BackKeyPanel::IsSteepUp(engine::Vector2 v) {
  if (!(v.y > 0)) return false;
  if (v.x == 0) return true;
  const float slope = v.y / v.x;
  return slope > 3.7320504f || slope < -3.7320509f;
}

void BackKeyPanel::onPress(bool pressed, engine::Vector2 at) {
  if (pressed) return;
  mPressed = false;
  endVector2 = at;
  vector2 = engine::Vector2(endVector2.x - beginVector2.x, endVector2.y - beginVector2.y);
  if (IsSteepUp(vector2)) Close();
}

void BackKeyPanel::Close() {
  LeaveAll();
  engine::Gestures::Instance().Release(mCapture);
  SayLeaving(kQuitCancelled);
  Hide();  // its hide clears the flag
}

void BackKeyPanel::Tick() {
  // The back key again answers the question as a cancel, as a phone's second back press does.
  if (IsShow() && engine::Clock::FrameCount() > mShownFrame &&
      engine::Input::GetKeyDown(engine::Key::Escape)) {
    Close();
    return;
  }
  SpokenPanel::Tick();
}

void BackKeyPanel::RepeatTip() {
  StopRoutine("playAudio");
  StartRoutine("playAudio", playAudio());
}

engine::Routine BackKeyPanel::playAudio() {
  SetTipEnd(engine::Clock::RealTime() + kLoadWaitSeconds);
  AudioPtr audio = mAudio;
  if (audio) {
    auto ready = [audio] { return audio->Loaded || audio->LoadFailed || audio->Released; };
    co_await engine::Until(ready);
    if (audio->Loaded) {
      SetTipEnd(engine::Clock::RealTime() + audio->GetLength());
      audio->Play();
      co_return;
    }
  }
  // No recorded prompt (none configured, or it did not load): the prompt is spoken instead.
  const std::string text = Utils::GetString(TTS_QUIT_WARN);
  if (text.empty() || !Speech()) {
    // The texts or the speech are not there yet (the key pressed during start-up): try again
    // in a second rather than after the whole repeat interval.
    SetTipEnd(engine::Clock::RealTime() + kRetrySeconds - TipDelayMs() / 1000.0);
    co_return;
  }
  SpeakTip(text);
}

engine::Event<> BackKeyPanel::OnInputStateCleared{"BackKeyPanel.OnInputStateCleared"};

void BackKeyPanel::Reset() {
  OnInputStateCleared.Clear();
}

const engine::Resets::Entry kBackKeyPanelResetEntry{"BackKeyPanel", engine::Resets::kShell,
                                                    &BackKeyPanel::Reset};
