// Value and text animations and alpha tweens that panels put on their widgets:
//
// - UINumberAni: a label that counts to a target number over a period.
// - UIProgressBarAni: a progress bar that fills to a target over a period; a target at or
//   below the current value makes a full turn first (the bar wraps past 1).
// - UITextSwitchAni: a label that fades between two texts (old out, new in, new out, old in).
// - TweenAlphaEx: the toolkit's alpha tween under its own class (the opening logo fade).
// - UIAlphaAnimation: a ping-pong alpha pulse on its own object.
// - UIDepthAdjust: shifts the depth of every active widget below it, restoring them when it is
//   switched off.
//
// Times are the frame clock's (delta time per frame). Main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/ui/UITweener.h"

namespace engine::ui {
class UILabel;
class UISlider;
class UIWidget;
}  // namespace engine::ui

namespace ui {

class UINumberAni : public engine::Component {
 public:
  float duration = 1;
  int mTarget = 0;
  float mSpeed = 0;

  static void SetTarget(engine::SceneObject& labelObj, int target, float period);
  static void Set(engine::SceneObject& labelObj, int value);
  void SetValue(int value);
  void SetTargetValue(int target, float period);
  int Current() const;

 protected:
  void OnCreated() override;
  void LateTick() override;

 private:
  engine::ui::UILabel* Label() const;
};

class UIProgressBarAni : public engine::Component {
 public:
  float duration = 1;
  float mTarget = 0;
  float mSpeed = 0;

  static void SetTarget(engine::SceneObject& barObj, float target, float period);
  static void Set(engine::SceneObject& barObj, float value);
  void SetValue(float value);
  void SetTargetValue(float target, float period);
  // The value as it runs (above 1 while a full turn is under way); the bar shows it wrapped.
  float Value() const { return mValue; }

 protected:
  void LateTick() override;

 private:
  engine::ui::UISlider* Bar() const;
  float mValue = 0;
};

class UITextSwitchAni : public engine::Component {
 public:
  float duration = 1;
  std::string newText;
  std::string mOldText;
  float mStartTime = 0;

  static void StartSwitch(engine::SceneObject& labelObj, const std::string& oldText,
                          const std::string& newText, float period);
  // Shows text (the old text when text is null), alpha 1, stops.
  static void StopSwitch(engine::SceneObject& labelObj, const std::string* text = nullptr);
  void SetSwitchText(const std::string& text1, const std::string& text2, float period);
  void SaveOldText();

 protected:
  void OnActivated() override;
  void OnFirstTick() override;
  void LateTick() override;

 private:
  engine::ui::UILabel* Label() const;
};

class TweenAlphaEx : public engine::ui::TweenAlpha {
 public:
  static TweenAlphaEx& Begin(engine::SceneObject& obj, float duration, float alphaFrom,
                             float alphaTo) {
    return engine::ui::TweenAlpha::Begin<TweenAlphaEx>(obj, duration, alphaFrom, alphaTo);
  }
};

class UIAlphaAnimation : public engine::Component {
 public:
  float duration = 1;
  float from = 1;
  float to = 0;
  TweenAlphaEx* mTweener = nullptr;
  void Reset();

 protected:
  void OnFirstTick() override;
};

class UIDepthAdjust : public engine::Component {
 public:
  int mDepthAdjust = 0;
  void SetDepthAdjust(int depthAdjust);
  void AdjustDepth(int depthAdjust);

 protected:
  void OnDeactivated() override { SetDepthAdjust(0); }
  void OnDestroyed() override { SetDepthAdjust(0); }

 private:
  std::map<engine::ui::UIWidget*, int> mDicDepth;
};

}  // namespace ui
