// The input controls of the widget toolkit: slider (also the progress bar), toggle, button and
// its press-scale effect, and text input field. Each keeps its state for tests and panels to
// read; a change notification runs when the state changes.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine::ui {

class UISlider : public Component {
 public:
  float value() const { return value_; }
  // Clamped to 0..1.
  void SetValue(float v);
  std::function<void(float)> onChange;

 private:
  float value_ = 0;
};

class UIToggle : public Component {
 public:
  bool value() const { return value_; }
  void SetValue(bool on);
  // Toggles of the same non-zero group are exclusive: turning one on turns the others of the
  // group (under the same root) off.
  int group = 0;
  std::function<void(bool)> onChange;

 private:
  bool value_ = false;
};

class UIButton : public Component {
 public:
  bool isEnabled = true;
};

// Scales the button while pressed; only its enabled flag matters here.
class UIButtonScale : public Component {};

class UIInput : public Component {
 public:
  const std::string& value() const { return value_; }
  void SetValue(std::string v) {
    value_ = std::move(v);
    if (onChange) onChange(value_);
  }
  int characterLimit = 0;  // 0: no limit
  std::function<void(const std::string&)> onChange;

 private:
  std::string value_;
};

}  // namespace engine::ui
