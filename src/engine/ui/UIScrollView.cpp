/*
 * Tracks a drag and adds its movement to an offset that has no bounds; Drag starts the drag itself
 * when none is running.
 */
#include "engine/ui/UIScrollView.h"

namespace engine::ui {

void UIScrollView::BeginDrag() {
  if (dragging_) return;
  dragging_ = true;
  if (onDragStarted) onDragStarted();
}

void UIScrollView::Drag(Vector2 delta) {
  if (!dragging_) BeginDrag();
  MoveRelative(delta);
}

void UIScrollView::EndDrag() {
  if (!dragging_) return;
  // Cleared before the callbacks, so they see the drag as over and may begin another.
  dragging_ = false;
  if (onDragFinished) onDragFinished();
  if (onStoppedMoving) onStoppedMoving();
}

void UIScrollView::MoveRelative(Vector2 delta) {
  if (movement == Movement::Horizontal) delta.y = 0;
  if (movement == Movement::Vertical) delta.x = 0;
  offset_ += delta;
}

void UIScrollView::ResetPosition() {
  offset_ = Vector2{};
}

}  // namespace engine::ui
