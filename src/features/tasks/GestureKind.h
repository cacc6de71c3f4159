#pragma once
// GestureKind: the kinds of gesture event the guide player tells apart. The engine's recogniser
// raises one-finger and two-finger taps as the same event with a finger count; the guide lets
// the two-finger double tap (the skip gesture) through where it refuses a one-finger one, so it
// names them apart. Pinch end is kept for the phase tables: this recogniser raises no pinch.

#include <string_view>

#include "engine/Gestures.h"

enum class GestureKind {
  TouchStart = 0,
  TouchDown,
  TouchUp,
  SimpleTap,
  DoubleTap,
  LongTap,
  SwipeEnd,
  PinchEnd,
  SimpleTap2Fingers,
  DoubleTap2Fingers,
  SwipeEnd2Fingers,
};

// The kind of an event of the recogniser: taps with two or more fingers are the two-finger
// kinds.
GestureKind KindOf(const engine::Gesture& gesture);
std::string_view ToString(GestureKind kind);
