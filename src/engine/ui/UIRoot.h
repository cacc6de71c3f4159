// UIRoot and UICamera: the top of the widget tree.
//
// The UI root scales the virtual screen: with a manual height of H, the screen is H units high
// whatever its pixel height, and as wide as the screen's aspect ratio makes it. The UI camera is
// the object under which panels hang; it answers which box collider a touch lands on.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class BoxCollider;

class UIRoot : public Component {
 public:
  int manualHeight = 640;
  // The height in UI units that the screen shows.
  int activeHeight() const { return manualHeight; }
};

class UICamera : public Component {
 public:
  // The scene object of the enabled box collider, under this camera and active, that contains
  // the touch (screen pixels, origin bottom-left); when several do, the one nearest to the
  // viewer (lowest world z). Null when none does.
  SceneObject* HitTest(float screenX, float screenY) const;
};

}  // namespace engine::ui
