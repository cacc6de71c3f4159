/*
 * Tests box colliders against a touch and runs an object's touch callbacks. HitTest scales the
 * screen point to UI units, takes it through the camera to world space and then into each
 * collider's own space. The listener methods are independent of it and skip a callback that is not
 * set.
 */
#include "engine/ui/UIRoot.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventListener.h"

namespace engine::ui {

bool BoxCollider::ContainsLocal(Vector3 p) const {
  return std::fabs(p.x - center.x) <= size.x * 0.5f && std::fabs(p.y - center.y) <= size.y * 0.5f;
}

SceneObject* UICamera::HitTest(float screenX, float screenY) const {
  UIRoot* root = Owner().GetComponentInParent<UIRoot>();
  float h = static_cast<float>(Device::ScreenHeight());
  float w = static_cast<float>(Device::ScreenWidth());
  if (h <= 0 || w <= 0) return nullptr;
  float s = root ? static_cast<float>(root->activeHeight()) / h : 1.0f;
  float W = std::ceil(s * w), H = std::ceil(s * h);
  // Moves the origin to the screen's centre. With an active height of 640 on a 720 by 1280 screen,
  // s is 0.5, W 360 and H 640, so pixel (0, 0) becomes (-180, -320).
  Vector3 ui{screenX * s - W * 0.5f, screenY * s - H * 0.5f, 0};
  // The UI position is in the camera's space; colliders are tested in their own space.
  Vector3 world = Owner().TransformPoint(ui);
  SceneObject* best = nullptr;
  float bestZ = 0;
  for (BoxCollider* c : Owner().GetComponentsInChildren<BoxCollider>(false)) {
    if (!c->IsActive()) continue;
    // The point takes the collider's own z, so a difference in depth does not shift x and y when
    // the collider is tilted.
    Vector3 local =
        c->Owner().InverseTransformPoint(Vector3{world.x, world.y, c->Owner().Position().z});
    if (!c->ContainsLocal(local)) continue;
    float z = c->Owner().TransformPoint(c->center).z;
    // Strictly less: at equal z the collider found first stays.
    if (!best || z < bestZ) {
      best = &c->Owner();
      bestZ = z;
    }
  }
  return best;
}

void UIEventListener::Click() {
  if (!Owner().ActiveInHierarchy()) return;
  if (onClick) onClick(Owner());
}

void UIEventListener::Press(bool pressed) {
  if (!Owner().ActiveInHierarchy()) return;
  if (onPress) onPress(Owner(), pressed);
}

void UIEventListener::DragOut() {
  if (!Owner().ActiveInHierarchy()) return;
  if (onDragOut) onDragOut(Owner());
}

void UIEventListener::Drag(Vector2 delta) {
  if (!Owner().ActiveInHierarchy()) return;
  if (onDrag) onDrag(Owner(), delta);
}

}  // namespace engine::ui
