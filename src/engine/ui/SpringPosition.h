// SpringPosition and the toolkit's spring dampening.
//
// Both model a motion that loses a fixed share per millisecond, so that they behave the same at
// any frame rate:
// - SpringPosition moves its object's local position towards a target: each millisecond it
//   covers strength / 1000 of the way left, and it switches itself off (on the target) once
//   closer than 0.01. Time is the real time between its ticks.
// - SpringDampen decays a 2D momentum (pixels per 60-Hz frame, as drags accumulate it): each
//   millisecond it keeps 1 - strength / 1000 of itself; the answer is the distance the
//   decaying momentum covers over the elapsed time. A strength of 0.01 barely slows it; 15
//   stops it within a fraction of a second.
// Elapsed times above one second count as one second (a stalled frame does not fling).
//
// Main thread only.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class SpringPosition : public Component {
 public:
  Vector3 target;
  float strength = 10;

  // Springs obj's local position to pos with that strength (the component added when missing,
  // switched on).
  static SpringPosition& Begin(SceneObject& obj, Vector3 pos, float strength);

  // The share of the way a spring of that strength covers in deltaTime seconds.
  static float SpringLerp(float strength, float deltaTime);

 protected:
  void OnActivated() override;
  void Tick() override;

 private:
  double mLastReal = 0;
};

// Decays momentum over deltaTime seconds and answers the distance it covered meanwhile.
Vector2 SpringDampen(Vector2& momentum, float strength, float deltaTime);

}  // namespace engine::ui
