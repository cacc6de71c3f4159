#include "engine/Input.h"

#include <bitset>
#include <mutex>

namespace engine {

namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

struct InputState {
  std::mutex mutex;  // guards pending and acceleration
  std::bitset<kKeys> pending;
  std::bitset<kKeys> down;  // main thread only
  Vector3 acceleration{};
};

InputState& State() {
  static InputState s;
  return s;
}

std::size_t Index(Key key) {
  return static_cast<std::size_t>(key);
}

}  // namespace

bool Input::GetKeyDown(Key key) {
  if (Index(key) >= kKeys) return false;
  return State().down.test(Index(key));
}

bool Input::AnyKeyDown() {
  return State().down.any();
}

void Input::PressKey(Key key) {
  if (Index(key) >= kKeys) return;
  InputState& s = State();
  std::lock_guard lock(s.mutex);
  s.pending.set(Index(key));
}

Vector3 Input::Acceleration() {
  InputState& s = State();
  std::lock_guard lock(s.mutex);
  return s.acceleration;
}

void Input::SetAcceleration(Vector3 g) {
  InputState& s = State();
  std::lock_guard lock(s.mutex);
  s.acceleration = g;
}

void Input::BeginFrame() {
  InputState& s = State();
  std::lock_guard lock(s.mutex);
  s.down = s.pending;
  s.pending.reset();
}

void Input::Reset() {
  InputState& s = State();
  std::lock_guard lock(s.mutex);
  s.down.reset();
  s.pending.reset();
  s.acceleration = {};
}

}  // namespace engine
