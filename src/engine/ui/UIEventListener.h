// UIEventListener: the per-object listeners of touches on a UI object: click, press (down and
// up), drag (a finger that pressed here moves, with the movement in pixels) and drag-out (a
// finger that pressed here leaves the object). Headless, the host or a test reports them with
// Click, Press, Drag and DragOut (or through an event camera, engine/ui/UIEventCamera.h).
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class UIEventListener : public Component {
 public:
  std::function<void(SceneObject&)> onClick;
  std::function<void(SceneObject&, bool)> onPress;
  std::function<void(SceneObject&)> onDragOut;
  std::function<void(SceneObject&, Vector2)> onDrag;

  // The listener of the object, added first when missing.
  static UIEventListener& Get(SceneObject& obj) { return obj.GetOrAddComponent<UIEventListener>(); }

  // Each does nothing while the object is inactive.
  void Click();
  void Press(bool pressed);
  void DragOut();
  void Drag(Vector2 delta);
};

}  // namespace engine::ui
