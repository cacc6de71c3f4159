#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/Engine.h"
#include "engine/Resets.h"

namespace engine {

namespace {

struct Registry {
  std::vector<Collider*> colliders;  // enabled and active
  // touching pairs (trigger, body) from the last step, with handles to see them go
  struct Pair {
    Handle<Collider> trigger, body;
  };
  std::map<std::pair<const Collider*, const Collider*>, Pair> touching;
};

Registry& R() {
  static Registry r;
  return r;
}

float MaxAbs(Vector3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  if (len2 <= 1e-12f) return a;
  float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
  return a + ab * t;
}

void Deliver(Collider* trigger, Collider& body, int kind) {
  for (Component* c : trigger->Owner().Components()) {
    auto* r = dynamic_cast<TriggerReceiver*>(c);
    if (!r || c->IsDestroyed()) continue;
    if (kind == 0) r->OnZoneEnter(body);
    if (kind == 1) r->OnZoneStay(body);
    if (kind == 2) r->OnZoneExit(body);
  }
}

}  // namespace

Collider::~Collider() {
  auto& list = R().colliders;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Collider::OnActivated() {
  auto& list = R().colliders;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Collider::OnDeactivated() {
  auto& list = R().colliders;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Collider::BodySegment(Vector3& a, Vector3& b, float& radius) const {
  // A box or polygon body counts as a sphere around its object's position.
  a = b = Owner().Position();
  radius = MaxAbs(Owner().LossyScale()) * 0.5f;
}

bool Collider::Touches(const Collider& body) const {
  Vector3 a, b;
  float radius = 0;
  body.BodySegment(a, b, radius);
  // The body's segment is short; test its ends, its middle and the point nearest to this
  // collider's own position.
  Vector3 probes[] = {a, b, (a + b) * 0.5f, ClosestOnSegment(a, b, Owner().Position())};
  for (Vector3 p : probes)
    if (DistanceTo(p) <= radius) return true;
  return false;
}

Vector3 SphereCollider::WorldCenter() const {
  return Owner().TransformPoint(center);
}
float SphereCollider::WorldRadius() const {
  return radius * MaxAbs(Owner().LossyScale());
}

float SphereCollider::DistanceTo(Vector3 world) const {
  return std::max(0.f, Vector3::Distance(world, WorldCenter()) - WorldRadius());
}

void SphereCollider::BodySegment(Vector3& a, Vector3& b, float& r) const {
  a = b = WorldCenter();
  r = WorldRadius();
}

float BoxCollider::DistanceTo(Vector3 world) const {
  // Into the box's local frame (rotation and position), then scale the half sizes.
  Vector3 scale = Owner().LossyScale();
  Vector3 local = Quaternion::Inverse(Owner().Rotation()) * (world - Owner().Position());
  Vector3 c = Vector3::Scale(center, scale);
  Vector3 half = Vector3::Scale(size, scale) * 0.5f;
  Vector3 d = local - c;
  float dx = std::max(0.f, std::fabs(d.x) - std::fabs(half.x));
  float dy = std::max(0.f, std::fabs(d.y) - std::fabs(half.y));
  float dz = std::max(0.f, std::fabs(d.z) - std::fabs(half.z));
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float PolygonCollider::DistanceTo(Vector3 world) const {
  Vector3 scale = Owner().LossyScale();
  Vector3 local = Quaternion::Inverse(Owner().Rotation()) * (world - Owner().Position());
  std::vector<Vector2> poly;
  poly.reserve(points.size());
  for (Vector2 p : points) poly.push_back({p.x * scale.x, p.y * scale.z});
  Vector2 q{local.x, local.z};
  float g = PolygonFuncs::IsInPolyGon(q, poly) ? 0.f : PolygonFuncs::Distance2Polygon(q, poly);
  float lo = yMin * scale.y, hi = yMax * scale.y;
  float v = local.y > hi ? local.y - hi : (local.y < lo ? lo - local.y : 0.f);
  return std::sqrt(g * g + v * v);
}

float CapsuleCollider::DistanceTo(Vector3 world) const {
  Vector3 a, b;
  float r = 0;
  BodySegment(a, b, r);
  return std::max(0.f, Vector3::Distance(world, ClosestOnSegment(a, b, world)) - r);
}

void CapsuleCollider::BodySegment(Vector3& a, Vector3& b, float& r) const {
  Vector3 scale = Owner().LossyScale();
  r = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
  float half = std::max(0.f, height * std::fabs(scale.y) * 0.5f - r);
  Vector3 c = Owner().TransformPoint(center);
  a = c - Vector3{0, half, 0};
  b = c + Vector3{0, half, 0};
}

bool PolygonFuncs::IsInPolyGon(Vector2 p, const std::vector<Vector2>& poly) {
  if (poly.size() < 3) return false;
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vector2& a = poly[i];
    const Vector2& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

float PolygonFuncs::Distance2Polygon(Vector2 p, const std::vector<Vector2>& poly) {
  if (poly.empty()) return Mathf::Infinity;
  if (poly.size() == 1) return Vector2::Distance(p, poly[0]);
  float best = Mathf::Infinity;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    float t = len2 <= 1e-12f ? 0.f : Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
    best = std::min(best, Vector2::Distance(p, a + ab * t));
  }
  return best;
}

void Physics::Step() {
  auto& r = R();
  std::vector<Collider*> triggers, bodies;
  for (Collider* c : r.colliders) {
    if (!c->IsActive()) continue;
    (c->isTrigger ? triggers : bodies).push_back(c);
  }
  std::map<std::pair<const Collider*, const Collider*>, Registry::Pair> now;
  std::vector<std::pair<Collider*, Collider*>> entered, stayed;
  for (Collider* t : triggers) {
    for (Collider* b : bodies) {
      if (&t->Owner() == &b->Owner()) continue;
      if (!t->Touches(*b)) continue;
      std::pair<const Collider*, const Collider*> key{t, b};
      now[key] = {Handle<Collider>(t), Handle<Collider>(b)};
      (r.touching.count(key) ? stayed : entered).emplace_back(t, b);
    }
  }
  // Pairs that no longer touch: exit, as long as both colliders still exist.
  std::vector<std::pair<Collider*, Collider*>> exited;
  for (auto& [key, pair] : r.touching) {
    if (now.count(key)) continue;
    Collider* t = pair.trigger.Get();
    Collider* b = pair.body.Get();
    if (t && b && !t->IsDestroyRequested()) exited.emplace_back(t, b);
  }
  r.touching = std::move(now);
  for (auto& [t, b] : exited) Deliver(t, *b, 2);
  for (auto& [t, b] : entered) Deliver(t, *b, 0);
  for (auto& [t, b] : stayed) Deliver(t, *b, 1);
}

void Physics::InstallFrameService() {
  Engine::AddFrameService([] { Physics::Step(); });
}

void Physics::Reset() {
  R().touching.clear();
}
const engine::Resets::Entry kResetEntry("Physics", engine::Resets::kEngine, &Physics::Reset);

}  // namespace engine
