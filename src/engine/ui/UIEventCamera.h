// UIEventCamera: the widget toolkit's event camera for touches on scene objects.
//
// A camera object that carries one reports presses and drags on the objects under a touch to
// their UIEventListener. While it reports, CurrentCamera() is its camera and LastTouchPosition()
// the touch's screen point (pixels from the bottom left), so a listener can tell which camera
// the event came through and cast its own ray. The generic event handler, when set, hears every
// event too (once: not again when it is the touched object itself). The current touch's click
// notification says when a release still counts as a click: a drag listener that moves things
// sets it to BasedOnDelta, so a touch that travelled is no click.
//
// Nothing here finds the touched object: the touch backend (or a test) names it. Headless, no
// backend exists; tests report events with Press and Drag.
//
// Main thread only.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class UIEventCamera : public Component {
 public:
  enum class ClickNotification { None, Always, BasedOnDelta };
  struct Touch {
    ClickNotification clickNotification = ClickNotification::Always;
  };

  // Reports a press (down or up) or a drag on target, then to the generic handler.
  void Press(SceneObject& target, bool pressed, Vector2 screen);
  void Drag(SceneObject& target, Vector2 delta, Vector2 screen);

  // The camera of the event being reported (null outside a report).
  static Camera* CurrentCamera();
  // The screen point of the last touch reported by any event camera.
  static Vector2 LastTouchPosition();
  // The touch being reported (or last reported).
  static Touch& CurrentTouch();
  static SceneObject* GenericEventHandler();
  static void SetGenericEventHandler(SceneObject* handler);

  static void Reset();

 private:
  template <class F>
  void Report(SceneObject& target, Vector2 screen, F&& deliver);
};

}  // namespace engine::ui
