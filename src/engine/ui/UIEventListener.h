// UIEventListener: the per-object listeners of touches on a UI object: click, press (down and
// up) and drag-out (a finger that pressed here leaves the object). Headless, the host or a test
// reports them with Click, Press and DragOut.
#pragma once

#include <functional>

#include "engine/Component.h"

namespace engine::ui {

class UIEventListener : public Component {
 public:
  std::function<void(SceneObject&)> onClick;
  std::function<void(SceneObject&, bool)> onPress;
  std::function<void(SceneObject&)> onDragOut;

  // The listener of the object, added first when missing.
  static UIEventListener& Get(SceneObject& obj) { return obj.GetOrAddComponent<UIEventListener>(); }

  // Each does nothing while the object is inactive.
  void Click();
  void Press(bool pressed);
  void DragOut();
};

}  // namespace engine::ui
