/*
 * Runs small per-frame animations on the widgets of the object each component sits on. The static
 * starters fetch or add the component, set its values and enable it; the number and bar animations
 * switch themselves off in LateTick once their speed is zero, while the text switch runs until
 * StopSwitch. The number animation keeps its progress in the label text itself, so other code that
 * writes to that label changes the count.
 */
#include "ui/UIAnimations.h"

#include <cmath>
#include <cstdlib>

#include "engine/Clock.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"

namespace ui {

namespace eui = engine::ui;

// --- UINumberAni ---------------------------------------------------------------------------------

eui::UILabel* UINumberAni::Label() const {
  return Owner().GetComponent<eui::UILabel>();
}

// The shown text is the current value; a missing label or text that does not start with a number
// counts as 0.
int UINumberAni::Current() const {
  auto* l = Label();
  return l ? std::atoi(l->text().c_str()) : 0;
}

void UINumberAni::OnCreated() {
  if (duration < 0.1f) duration = 0.1f;
}

void UINumberAni::SetTarget(engine::SceneObject& obj, int target, float period) {
  auto& a = obj.GetOrAddComponent<UINumberAni>();
  // A period of zero or less sets the target at once, which also keeps SetTargetValue from
  // dividing by zero.
  if (period <= 0) {
    a.SetValue(target);
    a.SetEnabled(false);
    return;
  }
  a.SetTargetValue(target, period);
  a.SetEnabled(true);
}

void UINumberAni::Set(engine::SceneObject& obj, int value) {
  auto& a = obj.GetOrAddComponent<UINumberAni>();
  a.SetValue(value);
  a.SetEnabled(false);
}

void UINumberAni::SetValue(int value) {
  mTarget = value;
  duration = 1;
  mSpeed = 0;
  if (auto* l = Label()) l->SetText(std::to_string(value));
}

// The period must not be zero. The sign of the speed picks the direction in LateTick: from 20 to
// 50 in 2 seconds gives 15 per second, and a target equal to the shown number gives 0, which ends
// the animation on its next tick.
void UINumberAni::SetTargetValue(int target, float period) {
  mTarget = target;
  duration = period;
  mSpeed = static_cast<float>(target - Current()) / period;
}

void UINumberAni::LateTick() {
  if (mSpeed == 0) {
    SetEnabled(false);
    return;
  }
  float dt = static_cast<float>(engine::Clock::DeltaTime());
  int cur = Current();
  int next;
  if (mSpeed > 0) {
    // Rounding up matters because the label holds whole numbers only: 10 plus 0.08 must become 11,
    // or the fraction would be lost each frame and the count would stand still.
    next = static_cast<int>(std::ceil(static_cast<float>(cur) + mSpeed * dt));
    if (next >= mTarget) {
      next = mTarget;
      // Zero speed marks the arrival; this frame still writes the target, and the next LateTick
      // disables the component.
      mSpeed = 0;
    }
  } else {
    // Counting down moves at least one per frame, so that a slow count still arrives.
    next = static_cast<int>(std::floor(static_cast<float>(cur) + mSpeed * dt));
    if (next <= mTarget) {
      next = mTarget;
      mSpeed = 0;
    }
  }
  if (auto* l = Label()) l->SetText(std::to_string(next));
}

// --- UIProgressBarAni ----------------------------------------------------------------------------

eui::UISlider* UIProgressBarAni::Bar() const {
  return Owner().GetComponent<eui::UISlider>();
}

void UIProgressBarAni::SetTarget(engine::SceneObject& obj, float target, float period) {
  auto& a = obj.GetOrAddComponent<UIProgressBarAni>();
  if (period <= 0) {
    a.SetValue(target);
    a.SetEnabled(false);
    return;
  }
  a.SetTargetValue(target, period);
  a.SetEnabled(true);
}

void UIProgressBarAni::Set(engine::SceneObject& obj, float value) {
  auto& a = obj.GetOrAddComponent<UIProgressBarAni>();
  a.SetValue(value);
  a.SetEnabled(false);
}

void UIProgressBarAni::SetValue(float value) {
  mTarget = value;
  duration = 1;
  mSpeed = 0;
  mValue = value;
  if (auto* b = Bar()) b->SetValue(value);
}

void UIProgressBarAni::SetTargetValue(float target, float period) {
  duration = period;
  // Starts from what the bar shows, so a new target set during a full turn continues from the
  // wrapped value. mValue serves only when there is no bar.
  float cur = Bar() ? Bar()->value() : mValue;
  mValue = cur;
  mTarget = target;
  if (cur >= mTarget) mTarget = cur + 1;  // a full turn
  mSpeed = (mTarget - cur) / period;
}

void UIProgressBarAni::LateTick() {
  if (mSpeed == 0) {
    SetEnabled(false);
    return;
  }
  mValue += mSpeed * static_cast<float>(engine::Clock::DeltaTime());
  if (mValue >= mTarget) {
    mValue = mTarget;
    mSpeed = 0;
  }
  // The bar gets the value wrapped into its range: 1.25 shows as 0.25, while exactly 1 stays a
  // full bar. On arrival mValue takes the wrapped value too.
  float shown = mValue;
  while (shown > 1) shown -= 1;
  if (mSpeed == 0) mValue = shown;
  if (auto* b = Bar()) b->SetValue(shown);
}

// --- UITextSwitchAni -----------------------------------------------------------------------------

eui::UILabel* UITextSwitchAni::Label() const {
  return Owner().GetComponent<eui::UILabel>();
}

void UITextSwitchAni::StartSwitch(engine::SceneObject& obj, const std::string& oldText,
                                  const std::string& newTextValue, float period) {
  auto& a = obj.GetOrAddComponent<UITextSwitchAni>();
  a.SetSwitchText(oldText, newTextValue, period);
  if (auto* l = a.Label()) l->SetAlpha(1);
  a.SetEnabled(true);
}

void UITextSwitchAni::StopSwitch(engine::SceneObject& obj, const std::string* text) {
  auto* a = obj.GetComponent<UITextSwitchAni>();
  if (!a) return;
  if (auto* l = a->Label()) {
    // Without a given text the label goes back to mOldText, since it may be showing newText at
    // this moment.
    l->SetText(text ? *text : a->mOldText);
    l->SetAlpha(1);
  }
  a->SetEnabled(false);
}

void UITextSwitchAni::SetSwitchText(const std::string& text1, const std::string& text2,
                                    float period) {
  mOldText = text1;
  newText = text2;
  duration = period;
  mStartTime = static_cast<float>(engine::Clock::Time());
}

void UITextSwitchAni::SaveOldText() {
  if (auto* l = Label()) mOldText = l->text();
}

void UITextSwitchAni::OnActivated() {
  mStartTime = static_cast<float>(engine::Clock::Time());
}

void UITextSwitchAni::OnFirstTick() {
  if (duration < 0.1f) duration = 0.1f;
  // An empty old text means that the label's own text is the one to alternate with.
  if (mOldText.empty()) SaveOldText();
  mStartTime = static_cast<float>(engine::Clock::Time());
}

// Works out text and alpha from the elapsed time alone, in a cycle of four phases of one duration
// each. With duration 1 and t = 1.25, k is 1 and within is 0.25, so newText shows at alpha 0.25.
// The text changes only at the ends of phases 0 and 2, where alpha has reached 0, so the change is
// not seen.
void UITextSwitchAni::LateTick() {
  auto* l = Label();
  if (!l || duration <= 0) return;
  float t = static_cast<float>(engine::Clock::Time()) - mStartTime;
  int k = static_cast<int>(t / duration);
  int phase = k % 4;
  l->SetText(phase == 1 || phase == 2 ? newText : mOldText);
  float within = (t - static_cast<float>(k) * duration) / duration;
  l->SetAlpha(k % 2 == 1 ? within : 1 - within);
}

// --- UIAlphaAnimation ----------------------------------------------------------------------------

void UIAlphaAnimation::OnFirstTick() {
  if (duration < 0.1f) duration = 0.1f;
  if (!mTweener) {
    mTweener = &TweenAlphaEx::Begin(Owner(), duration, from, to);
    mTweener->style = eui::UITweener::Style::PingPong;
    mTweener->method = eui::UITweener::Method::EaseInOut;
  }
}

// Has no effect before the first tick, which is when the tween is made.
void UIAlphaAnimation::Reset() {
  if (!mTweener) return;
  mTweener->PlayForward();
  mTweener->ResetToBeginning();
}

// --- UIDepthAdjust -------------------------------------------------------------------------------

void UIDepthAdjust::SetDepthAdjust(int a) {
  if (a == mDepthAdjust) return;
  mDepthAdjust = a;
  for (eui::UIWidget* w : Owner().GetComponentsInChildren<eui::UIWidget>(false)) {
    auto it = mDicDepth.find(w);
    if (it == mDicDepth.end()) it = mDicDepth.emplace(w, w->depth).first;
    w->depth = it->second + a;
  }
}

// Adds only the change in offset to the present depth, without using mDicDepth: going from 10 to
// 25 adds 15.
void UIDepthAdjust::AdjustDepth(int a) {
  if (a == mDepthAdjust) return;
  int delta = a - mDepthAdjust;
  mDepthAdjust = a;
  for (eui::UIWidget* w : Owner().GetComponentsInChildren<eui::UIWidget>(false)) w->depth += delta;
}

}  // namespace ui
