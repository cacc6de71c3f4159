// Physics: trigger colliders and the overlap tests behind them.
//
// Only what the audio zones, rooms and portals (and the player's body) need: colliders are
// components of a scene object, placed by its world transform.
//   - SphereCollider: centre (local) and radius (scaled by the largest axis of the scale).
//   - BoxCollider: centre and size in local space, turned and scaled with the object.
//   - PolygonCollider: a prism, the polygon's points in the object's local x/z plane and a
//     vertical range, turned and scaled with the object.
//   - CapsuleCollider: a vertical capsule (centre, radius, height), the body of a character.
// A collider is a trigger when isTrigger is set. Physics::Step tests every enabled trigger
// against every enabled non-trigger collider (the bodies) and reports, to the components of the
// trigger's object that implement TriggerReceiver, OnZoneEnter when a body starts touching the
// trigger, OnZoneStay each step it still touches, and OnZoneExit when it stops (also when the
// body or the trigger is disabled, deactivated or destroyed while touching). The receiver gets
// the body's collider, whose Owner() is the entering object.
//
// Bodies are tested as their capsule (a sphere is a capsule of height 0; a box or polygon body
// by its bounding sphere). Main thread only; Step runs once per frame as a frame service.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Collider;

// Mixed into components that want the trigger reports of their object's trigger colliders.
class TriggerReceiver {
 public:
  virtual ~TriggerReceiver() = default;
  virtual void OnZoneEnter(Collider& other) { (void)other; }
  virtual void OnZoneStay(Collider& other) { (void)other; }
  virtual void OnZoneExit(Collider& other) { (void)other; }
};

class Collider : public Component {
 public:
  ~Collider() override;
  bool isTrigger = false;

  // Distance from a world point to the collider's volume (0 inside).
  virtual float DistanceTo(Vector3 world) const = 0;
  // The collider as a body: a vertical segment and a radius, in world space.
  virtual void BodySegment(Vector3& a, Vector3& b, float& radius) const;
  // True when the body collider touches this collider's volume.
  bool Touches(const Collider& body) const;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;
};

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float DistanceTo(Vector3 world) const override;
  void BodySegment(Vector3& a, Vector3& b, float& r) const override;
  Vector3 WorldCenter() const;
  float WorldRadius() const;
};

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};
  float DistanceTo(Vector3 world) const override;
};

class PolygonCollider : public Collider {
 public:
  std::vector<Vector2> points;  // local x, z
  float yMin = -1, yMax = 1;    // local vertical range
  float DistanceTo(Vector3 world) const override;
};

class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2;  // total, caps included
  float DistanceTo(Vector3 world) const override;
  void BodySegment(Vector3& a, Vector3& b, float& r) const override;
};

// Polygon helpers in the x/z plane (the map's ground plane).
struct PolygonFuncs {
  // Even-odd test; false for fewer than 3 points.
  static bool IsInPolyGon(Vector2 p, const std::vector<Vector2>& polygon);
  // Distance to the nearest edge of the closed polygon.
  static float Distance2Polygon(Vector2 p, const std::vector<Vector2>& polygon);
};

class Physics {
 public:
  // Tests every trigger against every body and sends the reports (see the header comment).
  static void Step();
  // Adds Step as a frame service of the engine (again after Engine::Reset).
  static void InstallFrameService();
  // Forgets every touching pair without reports (tests).
  static void Reset();
};

}  // namespace engine
