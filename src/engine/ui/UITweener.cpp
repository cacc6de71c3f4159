/*
 * Advances a factor by frame time, eases it and hands it to the subclass's OnUpdate, which writes
 * alpha, scale or position. Play sets the direction and reloads the delay, Tick moves the factor
 * and applies the style at the ends, and Sample clamps and eases. The Begin functions set the end
 * values first, because restarting samples them at once.
 */
#include "engine/ui/UITweener.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

namespace {
// Halfway, at t = 0.5, EaseIn gives about 0.29, EaseOut about 0.71, and Linear and EaseInOut 0.5.
float Ease(UITweener::Method m, float t) {
  switch (m) {
    case UITweener::Method::Linear:
      return t;
    case UITweener::Method::EaseIn:
      return 1.0f - std::sin(0.5f * Mathf::PI * (1.0f - t));
    case UITweener::Method::EaseOut:
      return std::sin(0.5f * Mathf::PI * t);
    case UITweener::Method::EaseInOut: {
      float pi2 = Mathf::PI * 2.0f;
      return t - std::sin(t * pi2) / pi2;
    }
  }
  return t;
}
}  // namespace

float UITweener::amountPerDelta() const {
  return forward_ ? 1.0f : -1.0f;
}

void UITweener::Play(bool forward) {
  forward_ = forward;
  delayLeft_ = delay;
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  factor_ = forward_ ? 0.0f : 1.0f;
  Sample(factor_, false);
}

void UITweener::Sample(float factor, bool finished) {
  factor = Mathf::Clamp01(factor);
  float f = factor;
  if (style == Style::PingPong && f > 1) f = 2 - f;
  OnUpdate(Ease(method, f), finished);
}

void UITweener::Tick() {
  float dt = static_cast<float>(Clock::DeltaTime());
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    // The tick that uses up the delay does not move the factor; time left over from it is dropped.
    return;
  }
  // With no duration, one step goes far past either end, so a Once tween finishes in this tick.
  float step = duration > 0 ? dt / duration : 1000.0f;
  factor_ += amountPerDelta() * step;
  if (style == Style::Loop) {
    // Wraps and keeps the overshoot: 1.25 becomes 0.25, and -0.25 becomes 0.75.
    if (factor_ > 1) factor_ -= std::floor(factor_);
    if (factor_ < 0) factor_ += 1 + std::floor(-factor_);
  } else if (style == Style::PingPong) {
    if (factor_ > 1) {
      // Reflects the overshoot back from the end: 1.25 becomes 0.75, now playing backward.
      factor_ = 1 - (factor_ - std::floor(factor_));
      forward_ = false;
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      forward_ = true;
    }
  }
  bool done = style == Style::Once && (factor_ > 1 || factor_ < 0);
  if (done) {
    factor_ = Mathf::Clamp01(factor_);
    Sample(factor_, true);
    // Disabled before the callback, so a callback that calls Play leaves the tween running.
    SetEnabled(false);
    if (onFinished) onFinished();
    return;
  }
  Sample(factor_, false);
}

float TweenAlpha::value() const {
  if (auto* w = Owner().GetComponent<UIWidget>()) return w->alpha();
  if (auto* p = Owner().GetComponent<UIPanel>()) return p->alpha;
  return 1.0f;
}

void TweenAlpha::SetValue(float a) {
  if (auto* w = Owner().GetComponent<UIWidget>()) {
    w->SetAlpha(a);
    w->MarkAsChanged();
  } else if (auto* p = Owner().GetComponent<UIPanel>()) {
    p->alpha = a;
  }
}

void TweenAlpha::OnUpdate(float f, bool) {
  SetValue(from + (to - from) * f);
}

void TweenAlpha::Start(float d) {
  duration = d;
  if (d <= 0) {
    // Jumps to the end value without calling onFinished.
    Sample(1.0f, true);
    SetEnabled(false);
    return;
  }
  // Direction comes first: ResetToBeginning reads it, and a tween last played in reverse would
  // otherwise restart at factor 1.
  PlayForward();
  ResetToBeginning();
}

TweenScale& TweenScale::Begin(SceneObject& obj, float d, Vector3 scale) {
  TweenScale& t = obj.GetOrAddComponent<TweenScale>();
  // Starts from the present scale, so a call during a running tween continues without a jump.
  t.from = obj.LocalScale();
  t.to = scale;
  t.duration = d;
  if (d <= 0) {
    t.Sample(1.0f, true);
    t.SetEnabled(false);
    return t;
  }
  t.PlayForward();
  t.ResetToBeginning();
  return t;
}

void TweenScale::OnUpdate(float f, bool) {
  Owner().SetLocalScale(from + (to - from) * f);
}

TweenPosition& TweenPosition::Begin(SceneObject& obj, float d, Vector3 position) {
  TweenPosition& t = obj.GetOrAddComponent<TweenPosition>();
  t.from = obj.LocalPosition();
  t.to = position;
  t.duration = d;
  if (d <= 0) {
    t.Sample(1.0f, true);
    t.SetEnabled(false);
    return t;
  }
  t.PlayForward();
  t.ResetToBeginning();
  return t;
}

void TweenPosition::OnUpdate(float f, bool) {
  Owner().SetLocalPosition(from + (to - from) * f);
}

}  // namespace engine::ui
