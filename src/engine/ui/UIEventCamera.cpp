/*
 * Delivers a press or drag to the touched object's listener and then to the generic handler, both
 * through Report. The camera, touch point, touch and generic handler sit in one state shared by
 * every event camera, so the static getters answer for all of them, and Reset replaces that state
 * whole.
 */
#include "engine/ui/UIEventCamera.h"

#include "engine/Render.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "engine/ui/UIEventListener.h"

namespace engine::ui {

namespace {
struct State {
  Camera* current = nullptr;
  Vector2 lastTouch;
  UIEventCamera::Touch touch;
  Handle<SceneObject> generic;
};
State& S() {
  static State s;
  return s;
}
const Resets::Entry kReset("ui::UIEventCamera", Resets::kEngine, &UIEventCamera::Reset);
}  // namespace

template <class F>
void UIEventCamera::Report(SceneObject& target, Vector2 screen, F&& deliver) {
  if (!IsActive()) return;
  State& s = S();
  // The later comparison uses this handle, not the reference, because a listener may destroy the
  // target while it runs.
  Handle<SceneObject> handle(target);
  // Saved and put back, so a report made from inside a listener leaves the outer event's camera in
  // place.
  Camera* previous = s.current;
  s.current = GetComponent<Camera>();
  s.lastTouch = screen;
  if (auto* l = target.GetComponent<UIEventListener>()) deliver(*l);
  SceneObject* generic = s.generic.Get();
  if (generic && generic != handle.Get())
    if (auto* l = generic->GetComponent<UIEventListener>()) deliver(*l);
  s.current = previous;
}

void UIEventCamera::Press(SceneObject& target, bool pressed, Vector2 screen) {
  // Renewed before delivery, so a click notification set by a listener during this press lasts
  // until the next press down.
  if (pressed) S().touch = Touch{};
  Report(target, screen, [pressed](UIEventListener& l) { l.Press(pressed); });
}

void UIEventCamera::Drag(SceneObject& target, Vector2 delta, Vector2 screen) {
  Report(target, screen, [delta](UIEventListener& l) { l.Drag(delta); });
}

Camera* UIEventCamera::CurrentCamera() {
  return S().current;
}
Vector2 UIEventCamera::LastTouchPosition() {
  return S().lastTouch;
}
UIEventCamera::Touch& UIEventCamera::CurrentTouch() {
  return S().touch;
}
SceneObject* UIEventCamera::GenericEventHandler() {
  return S().generic.Get();
}
void UIEventCamera::SetGenericEventHandler(SceneObject* handler) {
  S().generic = handler;
}
void UIEventCamera::Reset() {
  S() = State{};
}

}  // namespace engine::ui
