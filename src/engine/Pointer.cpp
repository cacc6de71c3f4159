/*
 * Keeps the held keys, mouse buttons, mouse position and finger contacts in one State object that
 * the methods reach through S(). Setters take effect at once, but a button press is also stamped
 * with a frame number, which GetMouseButtonDown compares with the clock. Reset swaps in a fresh
 * State.
 */
#include "engine/Pointer.h"

#include <array>
#include <cstdint>

#include "engine/Clock.h"
#include "engine/Resets.h"

namespace engine {

namespace {
constexpr int kButtons = 3;
struct State {
  std::array<bool, static_cast<std::size_t>(Key::Count)> keys{};
  std::array<bool, kButtons> buttons{};
  std::array<std::int64_t, kButtons> downFrame{};
  Vector2 mouse;
  std::vector<Vector2> touches;
};
State& S() {
  static State s;
  return s;
}
bool ValidButton(int b) {
  return b >= 0 && b < kButtons;
}
const Resets::Entry kReset("Pointer", Resets::kEngine, &Pointer::Reset);
}  // namespace

bool Pointer::GetKey(Key key) {
  auto i = static_cast<std::size_t>(key);
  return i < S().keys.size() && S().keys[i];
}
void Pointer::SetKey(Key key, bool held) {
  auto i = static_cast<std::size_t>(key);
  if (i < S().keys.size()) S().keys[i] = held;
}

bool Pointer::GetMouseButton(int button) {
  return ValidButton(button) && S().buttons[button];
}
bool Pointer::GetMouseButtonDown(int button) {
  return GetMouseButton(button) && S().downFrame[button] == Clock::FrameCount();
}
void Pointer::SetMouseButton(int button, bool held) {
  if (!ValidButton(button)) return;
  State& s = S();
  // Only the change from up to held is stamped, so repeating the call while held starts no new
  // press. Set at frame count 10, the press reads as down at 11, and not at all if released before
  // then.
  if (held && !s.buttons[button]) s.downFrame[button] = Clock::FrameCount() + 1;
  s.buttons[button] = held;
}
Vector2 Pointer::MousePosition() {
  return S().mouse;
}
void Pointer::SetMousePosition(Vector2 p) {
  S().mouse = p;
}

int Pointer::TouchCount() {
  return static_cast<int>(S().touches.size());
}
Vector2 Pointer::TouchPosition(int index) {
  const auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Vector2{};
}
void Pointer::SetTouches(std::vector<Vector2> positions) {
  S().touches = std::move(positions);
}

void Pointer::Reset() {
  S() = State{};
}

}  // namespace engine
