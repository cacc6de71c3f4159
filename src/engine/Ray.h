// Rays, planes and the ray cast against the scene's colliders.
//
// What a camera needs to turn a touch into a place in the world: the ray from the camera through
// a screen point (Camera::ScreenPointToRay, engine/Render.h), where that ray meets a plane, and
// the first collider it hits. The cast marches along the ray by each collider's distance
// (Collider::DistanceTo is exact for every collider shape), so it needs no per-shape code; it is
// meant for a few casts per touch, not for many per frame.
//
// Main thread only.
#pragma once

#include "engine/Math.h"

namespace engine {

class Collider;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length (normalised by the constructor)

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The plane of the points p with Dot(normal, p) + distance = 0.
struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;

  Plane() = default;
  Plane(Vector3 n, Vector3 point);
  // The plane through three points, its normal by the left-hand order a, b, c.
  Plane(Vector3 a, Vector3 b, Vector3 c);

  // True when the ray meets the plane in front of its origin; enter is the distance along the
  // ray (0 when it does not meet it).
  bool Raycast(const Ray& ray, float& enter) const;
};

struct RaycastHit {
  Vector3 point;
  float distance = 0;
  Collider* collider = nullptr;
};

// The first enabled, active collider of the scene (hidden roots left out) that the ray meets
// within maxDistance. A collider that holds the ray's origin is not hit (a camera inside its own
// body looks out of it).
bool RaycastColliders(const Ray& ray, RaycastHit& hit, float maxDistance = 1000.0f);

}  // namespace engine
