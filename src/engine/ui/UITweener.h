// Tweens: components that move a value from one end to the other over a duration.
//
// A tween samples a factor 0..1 through its easing method and applies it to what it animates
// (alpha, scale, position). Styles: once (stops and disables itself at the end), loop and
// ping-pong. Time is the frame clock's delta time, taken in each Tick.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class UITweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };
  enum class Method { Linear, EaseIn, EaseOut, EaseInOut };

  Style style = Style::Once;
  Method method = Method::Linear;
  float duration = 1.0f;
  float delay = 0.0f;

  // Called when a Once tween reaches its end.
  std::function<void()> onFinished;

  float tweenFactor() const { return factor_; }
  // Direction of play: +1 forward, -1 backward.
  float amountPerDelta() const;

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Enables the tween and plays it in that direction from where it is.
  void Play(bool forward);
  // Puts the factor back at the start of the current direction and samples it.
  void ResetToBeginning();
  // Applies a factor at once; finished tells whether this is the end state.
  void Sample(float factor, bool finished);

 protected:
  // Applies the eased factor to the animated value.
  virtual void OnUpdate(float factor, bool finished) = 0;
  void Tick() override;

 private:
  float factor_ = 0;
  bool forward_ = true;
  float delayLeft_ = 0;
};

// Animates the alpha of the widget or panel on the same object.
class TweenAlpha : public UITweener {
 public:
  float from = 1.0f;
  float to = 1.0f;
  float value() const;
  void SetValue(float a);

  // Starts (or restarts) a TweenAlpha of type T on the object, over duration seconds from
  // alphaFrom to alphaTo; a duration of 0 or less samples the end at once and disables it.
  template <class T = TweenAlpha>
  static T& Begin(SceneObject& obj, float duration, float alphaFrom, float alphaTo) {
    T& t = obj.GetOrAddComponent<T>();
    t.from = alphaFrom;
    t.to = alphaTo;
    t.Start(duration);
    return t;
  }

 protected:
  void OnUpdate(float factor, bool finished) override;
  void Start(float duration);
};

// Animates the local scale of its object.
class TweenScale : public UITweener {
 public:
  Vector3 from{1, 1, 1};
  Vector3 to{1, 1, 1};
  static TweenScale& Begin(SceneObject& obj, float duration, Vector3 scale);

 protected:
  void OnUpdate(float factor, bool finished) override;
};

// Animates the local position of its object.
class TweenPosition : public UITweener {
 public:
  Vector3 from{};
  Vector3 to{};
  static TweenPosition& Begin(SceneObject& obj, float duration, Vector3 position);

 protected:
  void OnUpdate(float factor, bool finished) override;
};

}  // namespace engine::ui
