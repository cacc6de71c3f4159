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
// by its bounding sphere). So that a step costs what the scene holds and not the product of its
// triggers and bodies, a broad phase files the bodies by their bounds in a uniform grid of cells
// on the ground plane and gives each trigger only the bodies filed in the cells its bounds cover
// whose bounds meet its own; the reports come in the same order as if every pair were tested
// (triggers in the order they became active, each trigger's bodies likewise).
//
// Solid contacts: an object with a RigidBody is a moving body. Its own non-trigger colliders are
// its volume (a capsule, or a sphere; the radius counts on the ground plane). Every other enabled
// non-trigger collider on an object without a RigidBody is a solid obstacle. A body moved by
// RigidBody::MovePosition is pushed out of the solids on the x-z plane at once, so that it slides
// along them instead of passing through; a body whose object was placed directly (SetPosition)
// is pushed out at the next Step, before the reports. Only overlaps on the ground plane count,
// besides a check that the heights overlap. A body and a solid within kContactOffset of each
// other are in contact: Step reports OnContactEnter, OnContactStay each step and OnContactExit
// (also when either side is disabled, deactivated or destroyed) to the components implementing
// ContactReceiver, on the solid's object and on the body's object.
//
// A still scene: a step whose inputs read as the last full step left them (no collider or body
// came or went, the scene tree's version is the same, every collider has the same isTrigger,
// shape fields and placement, and the bodies' pushes of that step moved nothing) delivers that
// step's touching pairs and contacts again as stay reports, in the order a full step gives
// them, without testing anything; any difference makes the step a full one. The contacts are
// tested as in a full step when a hook of a zone's stay report changed what they are made of.
//
// Main thread only; Step runs once per frame as a frame service.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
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

// One point of a contact: where the two volumes meet, and the unit normal there on the ground
// plane (y 0). The normal points from the other collider towards the receiver's collider: for
// an obstacle it points from the body into the obstacle.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
};

struct Contact {
  Collider* collider = nullptr;      // the other side
  std::vector<ContactPoint> points;  // empty on exit
};

// Mixed into components that want the contact reports of their object's solid colliders (or,
// on a body's object, of the body's contacts).
class ContactReceiver {
 public:
  virtual ~ContactReceiver() = default;
  virtual void OnContactEnter(const Contact& contact) { (void)contact; }
  virtual void OnContactStay(const Contact& contact) { (void)contact; }
  virtual void OnContactExit(const Contact& contact) { (void)contact; }
};

class Collider : public Component {
 public:
  ~Collider() override;
  bool isTrigger = false;

  // The kind of volume, told by the collider itself (the contact tests branch on it).
  enum class Shape : std::uint8_t { Other, Sphere, Box, Polygon, Capsule };
  Shape ShapeKind() const { return shape_; }

  // Distance from a world point to the collider's volume (0 inside).
  virtual float DistanceTo(Vector3 world) const = 0;
  // The collider as a body: a vertical segment and a radius, in world space.
  virtual void BodySegment(Vector3& a, Vector3& b, float& radius) const;
  // True when the body collider touches this collider's volume.
  bool Touches(const Collider& body) const;
  // A world-space box that holds the collider's volume; false when the collider cannot bound
  // it (the broad phase then pairs it with everything).
  virtual bool WorldBounds(Vector3& lo, Vector3& hi) const;
  // WorldBounds as computed last, kept while neither the placement (the object's placement
  // version) nor the shape's fields have changed: a still zone costs a comparison instead of
  // its transform's arithmetic.
  bool KeptWorldBounds(Vector3& lo, Vector3& hi) const;

  // The components of the collider's object that take its reports of kind R (TriggerReceiver
  // or ContactReceiver), in their order, and whether the object has a RigidBody. Each is kept
  // while the scene tree's version reads the same (any component added or removed anywhere
  // changes it), so that a still scene's reports cost no search of the object's components.
  template <class R>
  struct Receivers {
    std::uint64_t treeVersion = 0;
    std::vector<std::pair<Component*, R*>> list;
  };
  // A report holds on to the list it delivers through (a hook may change the tree, and a
  // look-up in it take the list again).
  const std::shared_ptr<const Receivers<TriggerReceiver>>& TriggerReceivers() const;
  const std::shared_ptr<const Receivers<ContactReceiver>>& ContactReceivers() const;
  bool OwnerHasBody() const;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;
  // True when the shape's fields differ from those the kept bounds were computed for; keeps
  // the new ones.
  virtual bool ShapeChanged() const { return false; }
  Shape shape_ = Shape::Other;

 private:
  friend class Physics;
  // Takes the shape's fields as they are now: a change is noted in changedAt_ and drops the
  // kept bounds.
  void NoteShape() const;
  // A body or solid: keeps its placement as a full step sees it / tells whether its shape and
  // placement read the same since the step that saw them (stamp).
  void Saw() const;
  bool AsSeen(std::uint64_t stamp) const;
  // A zone: whether its kept bounds (taken at every full step) stand as they were at stamp.
  bool BoundsAsOf(std::uint64_t stamp) const;

  mutable std::uint64_t keptPlacement_ = 0;  // the owner's placement version of the bounds
  // The physics step's count (see Physics::Step) when a change of the shape, or of the
  // placement behind the kept bounds, was last noticed; the owner's placement version as the
  // last full step saw it (bodies and solids). Beside the bounds, which the same loops read.
  mutable std::uint64_t changedAt_ = 0;
  mutable std::uint64_t seenPlacement_ = 0;
  mutable bool boundsKept_ = false;
  mutable bool boundsOk_ = false;
  // Whether the object has a RigidBody, as of the tree's version bodyTree_ (beside the other
  // fields each step reads, so that a large map's loops touch no more memory per collider).
  mutable bool bodyKept_ = false, hasBody_ = false;
  mutable Vector3 boundsLo_, boundsHi_;
  mutable std::uint64_t bodyTree_ = 0;
  // Made on the first report (most of a large map's colliders never report).
  struct ReceiverLists {
    std::shared_ptr<const Receivers<TriggerReceiver>> trigger;
    std::shared_ptr<const Receivers<ContactReceiver>> contact;
  };
  mutable std::unique_ptr<ReceiverLists> receivers_;
};

class SphereCollider : public Collider {
 public:
  SphereCollider() { shape_ = Shape::Sphere; }
  Vector3 center;
  float radius = 0.5f;
  float DistanceTo(Vector3 world) const override;
  void BodySegment(Vector3& a, Vector3& b, float& r) const override;
  bool WorldBounds(Vector3& lo, Vector3& hi) const override;
  Vector3 WorldCenter() const;
  float WorldRadius() const;

 protected:
  bool ShapeChanged() const override;

 private:
  mutable Vector3 keptCenter_;
  mutable float keptRadius_ = 0;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() { shape_ = Shape::Box; }
  Vector3 center;
  Vector3 size{1, 1, 1};
  float DistanceTo(Vector3 world) const override;
  bool WorldBounds(Vector3& lo, Vector3& hi) const override;

 protected:
  bool ShapeChanged() const override;

 private:
  mutable Vector3 keptCenter_, keptSize_;
};

class PolygonCollider : public Collider {
 public:
  PolygonCollider() { shape_ = Shape::Polygon; }
  std::vector<Vector2> points;  // local x, z
  float yMin = -1, yMax = 1;    // local vertical range
  float DistanceTo(Vector3 world) const override;
  bool WorldBounds(Vector3& lo, Vector3& hi) const override;

 protected:
  bool ShapeChanged() const override;

 private:
  mutable std::vector<Vector2> keptPoints_;
  mutable float keptYMin_ = 0, keptYMax_ = 0;
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() { shape_ = Shape::Capsule; }
  Vector3 center;
  float radius = 0.5f;
  float height = 2;  // total, caps included
  float DistanceTo(Vector3 world) const override;
  void BodySegment(Vector3& a, Vector3& b, float& r) const override;
  bool WorldBounds(Vector3& lo, Vector3& hi) const override;

 protected:
  bool ShapeChanged() const override;

 private:
  mutable Vector3 keptCenter_;
  mutable float keptRadius_ = 0, keptHeight_ = 0;
};

// A moving body. mass, drag and angularDrag are kept for whoever reads them (nothing is
// simulated: bodies move only when code moves them); the freeze flags keep the height and the
// rotation as they are when the body is pushed out of an obstacle.
class RigidBody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool freezePositionY = false;

  // Moves the object to pos and pushes it out of the solids it would stand in.
  void MovePosition(Vector3 pos);
  // Pushes the object out of the solids it stands in now (Step does it for every body); true
  // when it moved the object.
  bool ResolvePenetration();
  // The object's colliders, kept while the scene tree's version reads the same.
  const std::vector<Collider*>& OwnerColliders() const;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  mutable std::vector<Collider*> colliders_;
  mutable std::uint64_t collidersTree_ = 0;
  mutable bool collidersKept_ = false;
};

class Physics {
 public:
  // A body and a solid this close on the ground plane (or closer) are in contact.
  static constexpr float kContactOffset = 0.01f;
  // The side of a broad-phase cell on the ground plane, in metres.
  static constexpr float kCellSize = 8;

  // Tests every trigger against every body and sends the reports (see the header comment).
  static void Step();
  // The solid contacts part of Step alone (bodies against solids).
  static void StepContacts();
  // Adds Step as a frame service of the engine (again after Engine::Reset).
  static void InstallFrameService();
  // Forgets every touching pair without reports (tests).
  static void Reset();
  // For tests: makes the next Step a full one whatever it finds (a reference for the still
  // step), and tells whether the last Step was a still one.
  static void ForceFullStep();
  static bool LastStepWasStill();

 private:
  static void StepContactsWith(const std::vector<Collider*>& solids);
  static bool StillStep();
};

}  // namespace engine
