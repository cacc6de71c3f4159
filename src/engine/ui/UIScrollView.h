// UIScrollView: a scrolled area whose content moves by drags.
//
// Headless, a drag is played with BeginDrag, Drag and EndDrag (the terminal host or a test
// calls them); the view moves its content by the drag along its movement axis and tells its
// listeners when a drag starts, when it ends and when the content has stopped moving.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class UIScrollView : public Component {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };

  Movement movement = Movement::Vertical;

  std::function<void()> onDragStarted;
  std::function<void()> onDragFinished;
  std::function<void()> onStoppedMoving;

  // The content's offset from where it started.
  Vector2 offset() const { return offset_; }
  bool isDragging() const { return dragging_; }

  void BeginDrag();
  void Drag(Vector2 delta);
  // Ends the drag; the content stops at once (no momentum headless).
  void EndDrag();
  // Moves the content without a drag (a list that scrolls to an entry).
  void MoveRelative(Vector2 delta);
  void ResetPosition();

 private:
  Vector2 offset_{};
  bool dragging_ = false;
};

}  // namespace engine::ui
