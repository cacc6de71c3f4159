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

// A text field. At most one field has the focus: the one that typed text goes to (on this host
// the terminal's keys, client::HostKeys). A field loses it when another takes it, when it is
// told to (Blur) and when it is destroyed.
class UIInput : public Component {
 public:
  ~UIInput() override;
  // The focused field, or null.
  static UIInput* Focused();
  void Focus();
  void Blur();
  bool IsFocused() const { return Focused() == this; }

  const std::string& value() const { return value_; }
  void SetValue(std::string v) {
    value_ = std::move(v);
    if (onChange) onChange(value_);
  }
  int characterLimit = 0;  // 0: no limit
  std::function<void(const std::string&)> onChange;
  // What giving up the typing does (the terminal's Escape while the field has the focus): the
  // field's panel closes, say. Unset, Escape stays the back key.
  std::function<void()> onCancel;

 private:
  std::string value_;
};

}  // namespace engine::ui
