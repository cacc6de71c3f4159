/*
 * Maps the engine's gesture events to the guide's own kinds, splitting simple and double taps by
 * finger count, and names those kinds as text.
 */
#include "features/tasks/GestureKind.h"

GestureKind KindOf(const engine::Gesture& g) {
  using K = engine::GestureKind;
  // A count of 0 or 1 is treated as one finger; the count matters for the two tap kinds alone, as
  // the engine has a separate event for the two-finger swipe.
  const bool two = g.touchCount >= 2;
  switch (g.kind) {
    case K::TouchStart:
      return GestureKind::TouchStart;
    case K::TouchDown:
    case K::Swipe:  // a finger moving is a touch held down to the guide
      return GestureKind::TouchDown;
    case K::TouchUp:
      return GestureKind::TouchUp;
    case K::SimpleTap:
      return two ? GestureKind::SimpleTap2Fingers : GestureKind::SimpleTap;
    case K::DoubleTap:
      return two ? GestureKind::DoubleTap2Fingers : GestureKind::DoubleTap;
    case K::LongTap:
      return GestureKind::LongTap;
    case K::SwipeEnd:
      return GestureKind::SwipeEnd;
    case K::TwoFingerSwipeEnd:
      return GestureKind::SwipeEnd2Fingers;
  }
  // Reached by an engine kind that has no case above, which is then handled as the start of a
  // touch.
  return GestureKind::TouchStart;
}

std::string_view ToString(GestureKind kind) {
  switch (kind) {
    case GestureKind::TouchStart:
      return "TouchStart";
    case GestureKind::TouchDown:
      return "TouchDown";
    case GestureKind::TouchUp:
      return "TouchUp";
    case GestureKind::SimpleTap:
      return "SimpleTap";
    case GestureKind::DoubleTap:
      return "DoubleTap";
    case GestureKind::LongTap:
      return "LongTap";
    case GestureKind::SwipeEnd:
      return "SwipeEnd";
    case GestureKind::PinchEnd:
      return "PinchEnd";
    case GestureKind::SimpleTap2Fingers:
      return "SimpleTap2Fingers";
    case GestureKind::DoubleTap2Fingers:
      return "DoubleTap2Fingers";
    case GestureKind::SwipeEnd2Fingers:
      return "SwipeEnd2Fingers";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return "Unknown";
}
