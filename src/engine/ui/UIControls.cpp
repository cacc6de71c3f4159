/*
 * Holds the state changes of slider and toggle and the single focus pointer that text fields
 * share.
 */
#include "engine/ui/UIControls.h"

#include "engine/SceneObject.h"

namespace engine::ui {

void UISlider::SetValue(float v) {
  if (v < 0) v = 0;
  if (v > 1) v = 1;
  if (v == value_) return;
  value_ = v;
  if (onChange) onChange(value_);
}

// Others in the group are switched off and notified before this toggle's own onChange. Turning one
// off may leave the group with none on.
void UIToggle::SetValue(bool on) {
  if (on == value_) return;
  value_ = on;
  if (on && group != 0) {
    for (UIToggle* t : Owner().Root()->GetComponentsInChildren<UIToggle>(true)) {
      if (t != this && t->group == group && t->value_) {
        t->value_ = false;
        if (t->onChange) t->onChange(false);
      }
    }
  }
  if (onChange) onChange(value_);
}

namespace {
UIInput* gFocused = nullptr;
}

UIInput::~UIInput() {
  if (gFocused == this) gFocused = nullptr;
}

UIInput* UIInput::Focused() {
  return gFocused;
}

void UIInput::Focus() {
  gFocused = this;
}

void UIInput::Blur() {
  // A field that has already lost the focus must not clear its successor's.
  if (gFocused == this) gFocused = nullptr;
}

}  // namespace engine::ui
