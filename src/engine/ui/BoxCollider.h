// BoxCollider: a box on a UI object that catches touches. A modal panel carries one as large as
// the screen, so touches do not reach the panels behind it. Size and centre are in the object's
// local units; the collider takes part in hit tests while enabled and its object is active.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class BoxCollider : public Component {
 public:
  Vector3 center{};
  Vector3 size{0, 0, 0};

  // Whether a point in the object's local space lies inside the box (x and y only: touches
  // come from the screen plane).
  bool ContainsLocal(Vector3 p) const;
};

}  // namespace engine::ui
