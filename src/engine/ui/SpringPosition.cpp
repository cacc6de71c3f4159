#include "engine/ui/SpringPosition.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/SceneObject.h"

namespace engine::ui {

namespace {
constexpr float kArrived = 0.01f;
// Momentum is counted per 60-Hz frame: 0.06 frames per millisecond.
constexpr float kFramesPerMs = 0.06f;

int Milliseconds(float deltaTime) {
  deltaTime = Mathf::Clamp(deltaTime, 0.0f, 1.0f);
  return static_cast<int>(std::lround(deltaTime * 1000.0f));
}
}  // namespace

SpringPosition& SpringPosition::Begin(SceneObject& obj, Vector3 pos, float strength) {
  auto& s = obj.GetOrAddComponent<SpringPosition>();
  s.target = pos;
  s.strength = strength;
  s.SetEnabled(true);
  return s;
}

float SpringPosition::SpringLerp(float strength, float deltaTime) {
  float keep = Mathf::Clamp01(1.0f - strength * 0.001f);
  return 1.0f - std::pow(keep, static_cast<float>(Milliseconds(deltaTime)));
}

void SpringPosition::OnActivated() {
  mLastReal = Clock::RealTime();
}

void SpringPosition::Tick() {
  double now = Clock::RealTime();
  float dt = static_cast<float>(now - mLastReal);
  mLastReal = now;
  SceneObject& o = Owner();
  Vector3 p = o.LocalPosition();
  p = p + (target - p) * SpringLerp(strength, dt);
  if ((target - p).SqrMagnitude() < kArrived * kArrived) {
    o.SetLocalPosition(target);
    SetEnabled(false);
    return;
  }
  o.SetLocalPosition(p);
}

Vector2 SpringDampen(Vector2& momentum, float strength, float deltaTime) {
  float keep = 1.0f - strength * 0.001f;
  int ms = Milliseconds(deltaTime);
  if (ms == 0) return {0, 0};
  if (keep <= 0.0f) {  // everything gone in the first millisecond
    Vector2 moved = momentum * kFramesPerMs;
    momentum = {0, 0};
    return moved;
  }
  float total = std::pow(keep, static_cast<float>(ms));
  // The sum of momentum * keep^i over the elapsed milliseconds, as an integral; a keep of 1
  // (no dampening) covers the full momentum every millisecond.
  float covered = keep >= 1.0f ? static_cast<float>(ms) : (total - 1.0f) / std::log(keep);
  Vector2 moved = momentum * (covered * kFramesPerMs);
  momentum = momentum * total;
  return moved;
}

}  // namespace engine::ui
