// Pointer: held keys, mouse buttons and finger contacts, as the scene-view tools read them.
//
// The game itself is played through gestures (engine/Gestures.h) and key presses
// (engine/Input.h); only the free-flight inspection controls of a scene want to know what is
// held down right now and where the pointer or the fingers are. The terminal host feeds none of
// it, so those controls stay still there; a test sets the state it wants and runs frames.
//
// A button or key counts as going down in the first frame that begins after it was set held
// (as Input's presses do). Positions are screen pixels from the bottom left.
//
// Main thread only.
#pragma once

#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class Pointer {
 public:
  static bool GetKey(Key key);
  static void SetKey(Key key, bool held);

  // Buttons: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static void SetMouseButton(int button, bool held);
  static Vector2 MousePosition();
  static void SetMousePosition(Vector2 p);

  // The fingers on the screen, in the order they went down.
  static int TouchCount();
  // The position of finger index; (0, 0) when there is none.
  static Vector2 TouchPosition(int index);
  static void SetTouches(std::vector<Vector2> positions);

  static void Reset();
};

}  // namespace engine
