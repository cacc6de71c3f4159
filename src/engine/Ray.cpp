/*
 * Solves the plane equation for planes and steps along the ray for colliders; RaycastColliders
 * marches each active collider and keeps the nearest hit.
 */
#include "engine/Ray.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace engine {

namespace {
constexpr float kHitDistance = 1e-4f;
constexpr int kMaxSteps = 512;

// How far along the ray the collider begins, or a negative value when it is not met.
float March(const Collider& c, const Ray& ray, float maxDistance) {
  if (c.DistanceTo(ray.origin) < kHitDistance) return -1;
  float t = 0;
  for (int i = 0; i < kMaxSteps && t <= maxDistance; ++i) {
    float d = c.DistanceTo(ray.GetPoint(t));
    if (d < kHitDistance) return t;
    // No surface lies nearer than d, so a step of d cannot jump through one.
    t += d;
  }
  return -1;
}
}  // namespace

Plane::Plane(Vector3 n, Vector3 point) : normal(n.Normalized()) {
  distance = -Vector3::Dot(normal, point);
}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) {
  normal = Vector3::Cross(b - a, c - a).Normalized();
  distance = -Vector3::Dot(normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float along = Vector3::Dot(ray.direction, normal);
  enter = 0;
  if (std::fabs(along) < 1e-6f) return false;
  // From a height of 5 straight down onto the plane y = 0, along is -1 and t is -(5 + 0) / -1 = 5.
  float t = -(Vector3::Dot(ray.origin, normal) + distance) / along;
  if (t <= 0) return false;
  enter = t;
  return true;
}

bool RaycastColliders(const Ray& ray, RaycastHit& hit, float maxDistance) {
  bool found = false;
  for (Collider* c : Engine::FindComponents<Collider>()) {
    if (!c->IsActive()) continue;
    float t = March(*c, ray, maxDistance);
    // At equal distances the collider met first stays.
    if (t < 0 || t > maxDistance || (found && t >= hit.distance)) continue;
    found = true;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.collider = c;
  }
  return found;
}

}  // namespace engine
