// Per-frame key state and device motion.
//
// A key "goes down" in a frame when a press was reported since the previous frame began; the
// engine moves reported presses into the current frame at the start of every frame, so
// GetKeyDown() answers the same for the whole frame. The terminal host reports the keys it
// reads, tests report the keys they want pressed in the next frame. The back key of a phone is
// reported as Key::Escape.
//
// Acceleration is the device's acceleration in units of gravity (the shake detector reads it);
// it stays as last set.
//
// PressKey() and SetAcceleration() may be called from any thread; the readers are main-thread.
#pragma once

#include "engine/Math.h"

namespace engine {

enum class Key {
  Escape,  // also the phone's back key
  Return,
  Space,
  Backspace,
  Tab,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

class Input {
 public:
  /// True when the key went down in the current frame.
  static bool GetKeyDown(Key key);
  /// True when any key went down in the current frame.
  static bool AnyKeyDown();

  /// Reports a press; it counts as going down in the next frame.
  static void PressKey(Key key);

  static Vector3 Acceleration();
  static void SetAcceleration(Vector3 g);

  /// Called by the engine at the start of a frame.
  static void BeginFrame();
  /// No keys down or pending, acceleration zero.
  static void Reset();
};

}  // namespace engine
