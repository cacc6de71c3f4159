#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/PolygonFuncs.h"
#include "engine/Resets.h"
#include "engine/Reused.h"
#include "engine/SceneTree.h"

namespace engine {

namespace {

// A pair of colliders touching at the last step (trigger and body, or solid and body), with
// handles to see them go. A step's pairs are kept sorted by their two addresses (the order in
// which the pairs that end are reported); a pair found again at the next step passes its
// handles on and is marked found.
struct Pair {
  const Collider* first;
  const Collider* second;
  Handle<Collider> firstHandle, secondHandle;
  bool found = false;
};

bool PairBefore(const Pair& a, const Pair& b) {
  return std::pair(a.first, a.second) < std::pair(b.first, b.second);
}

bool SamePair(const Pair& a, const Pair& b) {
  return a.first == b.first && a.second == b.second;
}

// The pairs of this step: each touching pair is looked up among the last step's (sorted), its
// handles taken over when found; Finish sorts the new ones and makes them the last step's.
class PairStep {
 public:
  // True when (a, b) touched at the last step.
  bool Add(std::vector<Pair>& last, Collider* a, Collider* b) {
    Pair key{a, b, {}, {}};
    auto it = std::lower_bound(last.begin(), last.end(), key, PairBefore);
    const bool stays = it != last.end() && SamePair(*it, key);
    if (stays && !it->found) {
      it->found = true;
      now_.push_back({a, b, std::move(it->firstHandle), std::move(it->secondHandle)});
    } else {
      now_.push_back({a, b, Handle<Collider>(a), Handle<Collider>(b)});
    }
    return stays;
  }
  // Calls gone(first, second) for each pair of the last step not found again whose two
  // colliders still exist, in the pairs' order; then the new pairs become the last step's.
  template <class F>
  void Finish(std::vector<Pair>& last, F&& gone) {
    for (Pair& p : last) {
      if (p.found) continue;
      Collider* a = p.firstHandle.Get();
      Collider* b = p.secondHandle.Get();
      if (a && b && !a->IsDestroyRequested()) gone(a, b);
    }
    std::sort(now_.begin(), now_.end(), PairBefore);
    now_.erase(std::unique(now_.begin(), now_.end(), SamePair), now_.end());
    last.swap(now_);
    now_.clear();
  }

 private:
  std::vector<Pair> now_;  // kept between steps, so that a still scene allocates nothing
};

// A contact of a step: the solid, the body's collider and where they meet (from the body
// towards the solid).
struct ContactReport {
  Collider *solid, *body;
  ContactPoint cp;
};

// What the last full step computed, for a step that finds its inputs as that step left them
// (see Physics::Step). good: the step ran to its end and its pushes moved no body; version and
// tree: the registry's and the scene tree's versions it saw; nonTriggers: the enabled non-trigger
// colliders it saw (solids and bodies); zones and contacts: its touching pairs and contacts in
// the order it tested them (the order of a full step's stay reports when nothing changed).
struct Still {
  bool good = false, last = false;
  std::uint64_t version = 0, tree = 0;
  // The step count: changes noticed up to the last full step's look at its colliders carry
  // stamp or less, those noticed since (stamp + 1 on) clock.
  std::uint64_t stamp = 0, clock = 1;
  // The colliders that step saw as triggers, and its enabled non-triggers; the body volumes
  // its contacts were tested with.
  std::vector<Collider*> triggers, nonTriggers, volumes;
  std::vector<std::pair<Collider*, Collider*>> zones;
  std::vector<ContactReport> contacts;
};

struct Registry {
  std::vector<Collider*> colliders;  // enabled and active
  // touching pairs (trigger, body) from the last step
  std::vector<Pair> touching;
  std::vector<RigidBody*> bodies;  // enabled and active
  // solid contacts (solid, body collider) from the last step
  std::vector<Pair> contacts;
  // The colliders that were solid (IsSolid) when last looked at, in the colliders' order: the
  // bodies' pushes and the contacts look at these instead of every trigger. Taken again at
  // each step and whenever a collider or a body comes or goes (version against solidsVersion).
  std::vector<Collider*> solids;
  std::uint64_t version = 1, solidsVersion = 0;
  Still still;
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
  // The receivers as the delivery begins; a hook that changes the object's components is
  // seen by the next delivery (the parts are taken again then, not while this one runs).
  const std::shared_ptr<const Collider::Receivers<TriggerReceiver>> held =
      trigger->TriggerReceivers();
  const auto& receivers = held->list;
  for (std::size_t i = 0, n = receivers.size(); i < n; ++i) {
    auto [c, r] = receivers[i];
    if (c->IsDestroyed()) continue;
    if (kind == 0) r->OnZoneEnter(body);
    if (kind == 1) r->OnZoneStay(body);
    if (kind == 2) r->OnZoneExit(body);
  }
}

// The nearest point of a solid's footprint to p on the ground plane, in world space (y of p).
// inside: p lies within the footprint. False when the solid has no footprint at p's height
// (bodyHalf: half the body's height, for the height overlap).
bool Footprint(const Collider& solid, Vector3 p, float bodyHalf, Vector3& q, bool& inside) {
  const SceneObject& o = solid.Owner();
  Vector3 scale = o.LossyScale();
  const Collider::Shape shape = solid.ShapeKind();
  if (shape == Collider::Shape::Sphere) {
    auto* s = static_cast<const SphereCollider*>(&solid);
    Vector3 c = s->WorldCenter();
    float r = s->WorldRadius();
    if (std::fabs(p.y - c.y) > r + bodyHalf) return false;
    Vector3 d{p.x - c.x, 0, p.z - c.z};
    float len = d.Magnitude();
    inside = len < r;
    d = len > 1e-6f ? d * (1 / len) : Vector3{1, 0, 0};
    q = {c.x + d.x * r, p.y, c.z + d.z * r};
    return true;
  }
  if (shape == Collider::Shape::Capsule) {
    auto* cap = static_cast<const CapsuleCollider*>(&solid);
    Vector3 a, b;
    float r = 0;
    cap->BodySegment(a, b, r);
    if (p.y + bodyHalf < a.y - r || p.y - bodyHalf > b.y + r) return false;
    Vector3 d{p.x - a.x, 0, p.z - a.z};
    float len = d.Magnitude();
    inside = len < r;
    d = len > 1e-6f ? d * (1 / len) : Vector3{1, 0, 0};
    q = {a.x + d.x * r, p.y, a.z + d.z * r};
    return true;
  }
  Quaternion rot = o.Rotation();
  Vector3 local = Quaternion::Inverse(rot) * (p - o.Position());
  Vector2 lq;
  if (shape == Collider::Shape::Box) {
    auto* box = static_cast<const BoxCollider*>(&solid);
    Vector3 c = Vector3::Scale(box->center, scale);
    Vector3 half = Vector3::Scale(box->size, scale) * 0.5f;
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    if (std::fabs(local.y - c.y) > half.y + bodyHalf) return false;
    float dx = local.x - c.x, dz = local.z - c.z;
    inside = std::fabs(dx) < half.x && std::fabs(dz) < half.z;
    if (inside) {
      // out through the nearest side
      if (half.x - std::fabs(dx) < half.z - std::fabs(dz))
        dx = dx < 0 ? -half.x : half.x;
      else
        dz = dz < 0 ? -half.z : half.z;
    } else {
      dx = std::clamp(dx, -half.x, half.x);
      dz = std::clamp(dz, -half.z, half.z);
    }
    lq = {c.x + dx, c.z + dz};
  } else if (shape == Collider::Shape::Polygon) {
    auto* poly = static_cast<const PolygonCollider*>(&solid);
    if (poly->points.empty()) return false;
    float lo = poly->yMin * scale.y, hi = poly->yMax * scale.y;
    if (local.y + bodyHalf < std::min(lo, hi) || local.y - bodyHalf > std::max(lo, hi))
      return false;
    std::vector<Vector2> pts;
    pts.reserve(poly->points.size());
    for (Vector2 v : poly->points) pts.push_back({v.x * scale.x, v.y * scale.z});
    Vector2 l2{local.x, local.z};
    inside = PolygonFuncs::IsInPolyGon(l2, pts);
    float best = Mathf::Infinity;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
      Vector2 ab = b - a;
      float len2 = ab.SqrMagnitude();
      float t = len2 <= 1e-12f ? 0.f : Mathf::Clamp01(Vector2::Dot(l2 - a, ab) / len2);
      Vector2 cand = a + ab * t;
      float d = Vector2::Distance(l2, cand);
      if (d < best) best = d, lq = cand;
    }
  } else {
    return false;
  }
  Vector3 w = o.Position() + rot * Vector3{lq.x, local.y, lq.y};
  q = {w.x, p.y, w.z};
  return true;
}

// --- Broad phase ------------------------------------------------------------------------------

struct Bounds {
  Vector3 lo, hi;
  bool bounded = false;  // false: the collider may reach anywhere
};

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector3 Min(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Max(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Grown by a little more than the rounding of the distance tests, so that a pair the narrow
// test accepts on the very rim of a volume is never lost.
Bounds Grown(Bounds b) {
  if (!b.bounded) return b;
  const float m = 1e-3f + 1e-5f * std::max(MaxAbs(b.lo), MaxAbs(b.hi));
  b.lo = b.lo - Vector3{m, m, m};
  b.hi = b.hi + Vector3{m, m, m};
  return b;
}

Bounds TriggerBounds(const Collider& trigger) {
  Bounds b;
  b.bounded = trigger.KeptWorldBounds(b.lo, b.hi) && Finite(b.lo) && Finite(b.hi);
  return Grown(b);
}

// The box around a collider's segment and radius.
void SegmentBounds(const Collider& c, Vector3& lo, Vector3& hi) {
  Vector3 a, b;
  float r = 0;
  c.BodySegment(a, b, r);
  lo = Min(a, b) - Vector3{r, r, r};
  hi = Max(a, b) + Vector3{r, r, r};
}

// A body counts where its segment and radius reach: every probe of Touches lies on the segment.
Bounds BodyBounds(const Collider& body) {
  Bounds out;
  SegmentBounds(body, out.lo, out.hi);
  out.bounded = Finite(out.lo) && Finite(out.hi);
  return out;
}

bool Meets(const Bounds& a, const Bounds& b) {
  if (!a.bounded || !b.bounded) return true;
  return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y &&
         a.lo.z <= b.hi.z && b.lo.z <= a.hi.z;
}

// The bodies of one step filed by the ground-plane cells their bounds cover. A body too large
// for the grid, or unbounded, is met by every trigger; so is every body for such a trigger.
class BodyGrid {
 public:
  // More cells than this under one collider's bounds: it is not filed cell by cell.
  static constexpr std::int64_t kMaxCells = 64;

  // seen(body) is called for each body just before its bounds are taken.
  template <class Seen>
  void Build(const std::vector<Collider*>& bodies, Seen&& seen) {
    // The cells stay from step to step (emptied) so that a still scene allocates nothing; they
    // are dropped when bodies have passed through many more cells than they cover now.
    if (cells_.size() > 4 * (filed_ + 16)) cells_.clear();
    for (auto& [key, list] : cells_) list.clear();
    filed_ = 0;
    wide_.clear();
    bounds_.clear();
    all_ = Bounds{};
    allUnbounded_ = false;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      seen(*bodies[i]);
      const Bounds b = BodyBounds(*bodies[i]);
      bounds_.push_back(b);
      if (!b.bounded) {
        allUnbounded_ = true;
      } else if (!all_.bounded) {
        all_ = b;
      } else {
        all_.lo = Min(all_.lo, b.lo);
        all_.hi = Max(all_.hi, b.hi);
      }
      const int index = static_cast<int>(i);
      if (!Visit(b, [&](std::int64_t key) {
            cells_[key].push_back(index);
            ++filed_;
          }))
        wide_.push_back(index);
    }
  }

  // The bodies (indices into the list given to Build, ascending) whose bounds meet these.
  void Near(const Bounds& t, std::vector<int>& out) {
    out.clear();
    // A trigger away from every body (the most of a large map) meets none: no cell is looked at.
    if (bounds_.empty() || (!allUnbounded_ && t.bounded && !Meets(t, all_))) return;
    if (!Visit(t, [&](std::int64_t key) {
          auto it = cells_.find(key);
          if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
        })) {
      out.clear();
      for (std::size_t i = 0; i < bounds_.size(); ++i) out.push_back(static_cast<int>(i));
    } else {
      out.insert(out.end(), wide_.begin(), wide_.end());
      std::sort(out.begin(), out.end());
      out.erase(std::unique(out.begin(), out.end()), out.end());
    }
    out.erase(
        std::remove_if(out.begin(), out.end(),
                       [&](int i) { return !Meets(t, bounds_[static_cast<std::size_t>(i)]); }),
        out.end());
  }

 private:
  static std::int64_t Cell(float v) {
    constexpr float limit = 1.0e9f;  // far-away bounds share the outermost cells
    return static_cast<std::int64_t>(
        std::floor(Mathf::Clamp(v, -limit, limit) / Physics::kCellSize));
  }
  // Calls file(key) for each cell under b; false (and no calls) when b is unbounded or covers
  // more than kMaxCells cells.
  template <class F>
  static bool Visit(const Bounds& b, F&& file) {
    if (!b.bounded) return false;
    const std::int64_t x0 = Cell(b.lo.x), x1 = Cell(b.hi.x);
    const std::int64_t z0 = Cell(b.lo.z), z1 = Cell(b.hi.z);
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCells) return false;
    for (std::int64_t x = x0; x <= x1; ++x)
      for (std::int64_t z = z0; z <= z1; ++z) file((x << 32) ^ (z & 0xffffffff));
    return true;
  }

  std::unordered_map<std::int64_t, std::vector<int>> cells_;
  std::size_t filed_ = 0;
  std::vector<int> wide_;
  std::vector<Bounds> bounds_;
  // The box around every bounded body, and whether some body is unbounded.
  Bounds all_;
  bool allUnbounded_ = false;
};

// A large map's colliders lie apart in memory and each step reads every one: the loops ask
// for the colliders kAhead places on (and, half as far on, for their objects' placement) while
// they work on the current one. Only a hint: the addresses are never read through.
constexpr std::size_t kAhead = 8;
void Prefetch(const Collider* c) {
  const char* p = reinterpret_cast<const char*>(c);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 64);
  __builtin_prefetch(p + 128);
}
void PrefetchPlacement(const SceneObject& o) { __builtin_prefetch(o.PlacementVersionAddress()); }

// The ground-plane volume of a body: its first enabled non-trigger collider.
Collider* BodyCollider(const RigidBody& body) {
  for (Collider* c : body.OwnerColliders())
    if (!c->isTrigger && c->IsActive()) return c;
  return nullptr;
}

bool IsSolid(const Collider& c) {
  return !c.isTrigger && c.IsActive() && !c.OwnerHasBody();
}

// The solids as of the last change of the colliders or bodies (see Registry::solids); each
// is still asked IsSolid where it is used, for a collider made a trigger since.
const std::vector<Collider*>& Solids() {
  Registry& r = R();
  if (r.solidsVersion != r.version) {
    r.solids.clear();
    for (Collider* c : r.colliders)
      if (IsSolid(*c)) r.solids.push_back(c);
    r.solidsVersion = r.version;
  }
  return r.solids;
}

// True when the point p is further than reach from the solid's world bounds on the ground
// plane (with room for rounding), so that no footprint point lies within reach of it. A body
// meets a solid only within its radius and the slack of its centre, and the footprint point
// for a body centre stands at most the body's half height off the volume: that reach costs
// the tests of the solids far from every body nothing but this.
bool FarApart(const Collider& solid, Vector3 p, float reach) {
  Vector3 lo, hi;
  if (!solid.KeptWorldBounds(lo, hi) || !Finite(lo) || !Finite(hi) || !Finite(p)) return false;
  const float m = reach + 1e-3f + 1e-5f * std::max({MaxAbs(lo), MaxAbs(hi), MaxAbs(p)});
  return p.x < lo.x - m || p.x > hi.x + m || p.z < lo.z - m || p.z > hi.z + m;
}

// Where the body meets the solid: the contact point on the solid and the unit normal from the
// body towards the solid. False when they are further apart than the contact offset.
bool Meet(const Collider& solid, const Collider& body, ContactPoint& cp, float slack) {
  Vector3 a, b;
  float r = 0;
  body.BodySegment(a, b, r);
  Vector3 c = (a + b) * 0.5f;
  float half = (b.y - a.y) * 0.5f + r;
  if (FarApart(solid, c, r + slack + half)) return false;
  Vector3 q;
  bool inside = false;
  if (!Footprint(solid, c, half, q, inside)) return false;
  Vector3 d{q.x - c.x, 0, q.z - c.z};
  float len = d.Magnitude();
  if (!inside && len > r + slack) return false;
  Vector3 n = len > 1e-6f ? d * (1 / len) : Vector3{1, 0, 0};
  cp.point = q;
  cp.normal = inside ? n * -1.f : n;
  return true;
}

void DeliverContact(Collider* receiverSide, Collider* other, const ContactPoint* cp, int kind) {
  const std::shared_ptr<const Collider::Receivers<ContactReceiver>> held =
      receiverSide->ContactReceivers();
  const auto& receivers = held->list;
  if (receivers.empty()) return;
  // One contact kept between deliveries, so that a still scene's reports allocate nothing (a
  // hook that steps the contacts in turn makes its own).
  static Reused<Contact> kept;
  Reused<Contact>::Lease lease(kept);
  Contact& contact = lease.Get();
  contact.collider = other;
  contact.points.clear();
  if (cp) contact.points.push_back(*cp);
  for (std::size_t i = 0, n = receivers.size(); i < n; ++i) {
    auto [c, r] = receivers[i];
    if (c->IsDestroyed()) continue;
    if (kind == 0) r->OnContactEnter(contact);
    if (kind == 1) r->OnContactStay(contact);
    if (kind == 2) r->OnContactExit(contact);
  }
}

}  // namespace

void RigidBody::OnActivated() {
  auto& list = R().bodies;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  ++R().version;
}

void RigidBody::OnDeactivated() {
  auto& list = R().bodies;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  ++R().version;
}

void RigidBody::MovePosition(Vector3 pos) {
  if (freezePositionY) pos.y = Owner().Position().y;
  Owner().SetPosition(pos);
  ResolvePenetration();
}

bool RigidBody::ResolvePenetration() {
  Collider* body = BodyCollider(*this);
  if (!body) return false;
  // A copy: a hook of a move may add or remove colliders. Kept between calls (a move's hook
  // may move a body in turn: that call makes its own).
  static Reused<std::vector<Collider*>> kept;
  Reused<std::vector<Collider*>>::Lease lease(kept);
  std::vector<Collider*>& solids = lease.Get();
  for (Collider* c : Solids())
    if (IsSolid(*c)) solids.push_back(c);
  // A few passes settle a body pressed into a corner between two solids.
  bool pushed = false;
  for (int pass = 0; pass < 4; ++pass) {
    bool moved = false;
    for (Collider* s : solids) {
      Vector3 a, b;
      float r = 0;
      body->BodySegment(a, b, r);
      ContactPoint cp;
      if (!Meet(*s, *body, cp, 0)) continue;
      Vector3 c = (a + b) * 0.5f;
      // the centre must stand r away from the contact point, against the normal
      Vector3 target{cp.point.x - cp.normal.x * r, c.y, cp.point.z - cp.normal.z * r};
      Vector3 push{target.x - c.x, 0, target.z - c.z};
      float along = -Vector3::Dot(push, cp.normal);
      if (along <= 1e-5f) continue;
      Owner().SetPosition(Owner().Position() + push);
      moved = true;
    }
    if (!moved) break;
    pushed = true;
  }
  return pushed;
}

Collider::~Collider() {
  auto& list = R().colliders;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  ++R().version;
}

void Collider::OnActivated() {
  auto& list = R().colliders;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  ++R().version;
}

void Collider::OnDeactivated() {
  auto& list = R().colliders;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  ++R().version;
}

const std::vector<Collider*>& RigidBody::OwnerColliders() const {
  const std::uint64_t tree = SceneTree::Version();
  if (!collidersKept_ || collidersTree_ != tree) {
    colliders_ = Owner().GetComponents<Collider>();
    collidersTree_ = tree;
    collidersKept_ = true;
  }
  return colliders_;
}

namespace {

// The list of receivers of kind R among the object's components, taken again when the tree
// has changed since it was kept.
template <class R>
const std::shared_ptr<const Collider::Receivers<R>>& KeptReceivers(
    const SceneObject& owner, std::shared_ptr<const Collider::Receivers<R>>& kept) {
  const std::uint64_t tree = SceneTree::Version();
  if (!kept || kept->treeVersion != tree) {
    // A busy scene changes its tree every frame: the list no report holds any more is filled
    // again where it is, a held one is left to its holder.
    std::shared_ptr<Collider::Receivers<R>> fresh;
    if (kept && kept.use_count() == 1)
      fresh = std::const_pointer_cast<Collider::Receivers<R>>(kept);
    else
      fresh = std::make_shared<Collider::Receivers<R>>();
    fresh->treeVersion = tree;
    fresh->list.clear();
    for (Component* c : owner.Components())
      if (auto* r = dynamic_cast<R*>(c)) fresh->list.emplace_back(c, r);
    kept = std::move(fresh);
  }
  return kept;
}

}  // namespace

const std::shared_ptr<const Collider::Receivers<TriggerReceiver>>& Collider::TriggerReceivers()
    const {
  if (!receivers_) receivers_ = std::make_unique<ReceiverLists>();
  return KeptReceivers(Owner(), receivers_->trigger);
}

const std::shared_ptr<const Collider::Receivers<ContactReceiver>>& Collider::ContactReceivers()
    const {
  if (!receivers_) receivers_ = std::make_unique<ReceiverLists>();
  return KeptReceivers(Owner(), receivers_->contact);
}

bool Collider::OwnerHasBody() const {
  const std::uint64_t tree = SceneTree::Version();
  if (!bodyKept_ || bodyTree_ != tree) {
    hasBody_ = Owner().GetComponent<RigidBody>() != nullptr;
    bodyTree_ = tree;
    bodyKept_ = true;
  }
  return hasBody_;
}

namespace {

// A box's placement for distances: into its local frame (rotation and position), then the
// half sizes scaled.
struct BoxPlacement {
  explicit BoxPlacement(const BoxCollider& box)
      : inverse(Quaternion::Inverse(box.Owner().Rotation())),
        position(box.Owner().Position()),
        scale(box.Owner().LossyScale()),
        c(Vector3::Scale(box.center, scale)),
        half(Vector3::Scale(box.size, scale) * 0.5f) {}
  float DistanceTo(Vector3 world) const {
    Vector3 local = inverse * (world - position);
    Vector3 d = local - c;
    float dx = std::max(0.f, std::fabs(d.x) - std::fabs(half.x));
    float dy = std::max(0.f, std::fabs(d.y) - std::fabs(half.y));
    float dz = std::max(0.f, std::fabs(d.z) - std::fabs(half.z));
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  Quaternion inverse;
  Vector3 position, scale, c, half;
};

// Exact comparisons (the operators of the math types allow for rounding): kept bounds are
// reused only for the very same fields.
bool Same(float a, float b) {
  return a == b;
}
bool Same(Vector3 a, Vector3 b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Stores now into kept and tells whether they differed (kept is written only then, so that a
// large map's still colliders are only read).
template <class T>
bool Changed(const T& now, T& kept) {
  const bool changed = !Same(now, kept);
  if (changed) kept = now;
  return changed;
}

}  // namespace

bool Collider::KeptWorldBounds(Vector3& lo, Vector3& hi) const {
  const bool shapeChanged = ShapeChanged();
  const std::uint64_t placement = Owner().PlacementVersion();
  if (!boundsKept_ || shapeChanged || placement != keptPlacement_) {
    changedAt_ = R().still.clock;
    boundsOk_ = WorldBounds(boundsLo_, boundsHi_);
    boundsKept_ = true;
    keptPlacement_ = placement;
  }
  lo = boundsLo_;
  hi = boundsHi_;
  return boundsOk_;
}

void Collider::NoteShape() const {
  if (ShapeChanged()) {
    changedAt_ = R().still.clock;
    boundsKept_ = false;
  }
}

void Collider::Saw() const {
  NoteShape();
  seenPlacement_ = Owner().PlacementVersion();
}

bool Collider::AsSeen(std::uint64_t stamp) const {
  NoteShape();
  return changedAt_ <= stamp && seenPlacement_ == Owner().PlacementVersion();
}

bool Collider::BoundsAsOf(std::uint64_t stamp) const {
  Vector3 lo, hi;
  KeptWorldBounds(lo, hi);
  return changedAt_ <= stamp;
}

bool SphereCollider::ShapeChanged() const {
  const bool a = Changed(center, keptCenter_);
  const bool b = Changed(radius, keptRadius_);
  return a || b;
}

bool BoxCollider::ShapeChanged() const {
  const bool a = Changed(center, keptCenter_);
  const bool b = Changed(size, keptSize_);
  return a || b;
}

bool CapsuleCollider::ShapeChanged() const {
  const bool a = Changed(center, keptCenter_);
  const bool b = Changed(radius, keptRadius_);
  const bool c = Changed(height, keptHeight_);
  return a || b || c;
}

bool PolygonCollider::ShapeChanged() const {
  bool changed = points.size() != keptPoints_.size();
  for (std::size_t i = 0; !changed && i < points.size(); ++i)
    changed = points[i].x != keptPoints_[i].x || points[i].y != keptPoints_[i].y;
  if (changed) keptPoints_ = points;
  const bool a = Changed(yMin, keptYMin_);
  const bool b = Changed(yMax, keptYMax_);
  return changed || a || b;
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
  // A sphere or a box is placed once for the four probes (the same sums DistanceTo makes).
  if (shape_ == Shape::Sphere) {
    const auto& sphere = static_cast<const SphereCollider&>(*this);
    const Vector3 c = sphere.WorldCenter();
    const float r = sphere.WorldRadius();
    for (Vector3 p : probes)
      if (std::max(0.f, Vector3::Distance(p, c) - r) <= radius) return true;
    return false;
  }
  if (shape_ == Shape::Box) {
    const auto& box = static_cast<const BoxCollider&>(*this);
    const BoxPlacement placed(box);
    for (Vector3 p : probes)
      if (placed.DistanceTo(p) <= radius) return true;
    return false;
  }
  for (Vector3 p : probes)
    if (DistanceTo(p) <= radius) return true;
  return false;
}

bool Collider::WorldBounds(Vector3& lo, Vector3& hi) const {
  (void)lo;
  (void)hi;
  return false;
}

namespace {

// The box around a shape given in the object's local frame by its corners (already scaled):
// turned and moved as the object is.
void PlacedBounds(const SceneObject& o, const Vector3* corners, std::size_t n, Vector3& lo,
                  Vector3& hi) {
  const Quaternion rot = o.Rotation();
  const Vector3 pos = o.Position();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 w = pos + rot * corners[i];
    lo = i == 0 ? w : Min(lo, w);
    hi = i == 0 ? w : Max(hi, w);
  }
}

}  // namespace

bool SphereCollider::WorldBounds(Vector3& lo, Vector3& hi) const {
  const Vector3 c = WorldCenter();
  const float r = WorldRadius();
  lo = c - Vector3{r, r, r};
  hi = c + Vector3{r, r, r};
  return true;
}

bool BoxCollider::WorldBounds(Vector3& lo, Vector3& hi) const {
  const Vector3 scale = Owner().LossyScale();
  const Vector3 c = Vector3::Scale(center, scale);
  Vector3 half = Vector3::Scale(size, scale) * 0.5f;
  half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] =
        c + Vector3{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
  PlacedBounds(Owner(), corners, 8, lo, hi);
  return true;
}

bool PolygonCollider::WorldBounds(Vector3& lo, Vector3& hi) const {
  if (points.empty()) return false;
  const Vector3 scale = Owner().LossyScale();
  const float y0 = yMin * scale.y, y1 = yMax * scale.y;
  std::vector<Vector3> corners;
  corners.reserve(points.size() * 2);
  for (Vector2 p : points) {
    corners.push_back({p.x * scale.x, y0, p.y * scale.z});
    corners.push_back({p.x * scale.x, y1, p.y * scale.z});
  }
  PlacedBounds(Owner(), corners.data(), corners.size(), lo, hi);
  return true;
}

bool CapsuleCollider::WorldBounds(Vector3& lo, Vector3& hi) const {
  SegmentBounds(*this, lo, hi);
  return true;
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
  return BoxPlacement(*this).DistanceTo(world);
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

bool Physics::StillStep() {
  Registry& r = R();
  Still& st = r.still;
  if (!st.good || st.version != r.version || st.tree != SceneTree::Version()) return false;
  // With the same registry, every collider is among the step's triggers or its non-triggers
  // (or inactive, which no step reads). The bodies' volumes first: in a busy scene they are
  // what moves.
  const std::uint64_t stamp = st.stamp;
  for (RigidBody* b : r.bodies)
    if (Collider* c = BodyCollider(*b); c && !c->AsSeen(stamp)) return false;
  for (Collider* c : st.nonTriggers)
    if (c->isTrigger || !c->AsSeen(stamp)) return false;
  const std::size_t count = st.triggers.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) Prefetch(st.triggers[i + kAhead]);
    if (i + kAhead / 2 < count) PrefetchPlacement(st.triggers[i + kAhead / 2]->Owner());
    const Collider* t = st.triggers[i];
    if (!t->isTrigger || !t->BoundsAsOf(stamp)) return false;
  }
  // By index: the lists are the last full step's, and stay as they are unless a hook runs a
  // step of its own.
  for (std::size_t i = 0; i < st.zones.size(); ++i) {
    const auto [t, b] = st.zones[i];
    Deliver(t, *b, 1);
  }
  // A hook of a stay report may have changed what the contacts are made of: they are then
  // tested as a full step tests them after its reports (the solids as the step began).
  bool contactsSeen = st.version == r.version && st.tree == SceneTree::Version();
  for (std::size_t i = 0; contactsSeen && i < st.nonTriggers.size(); ++i)
    contactsSeen = !st.nonTriggers[i]->isTrigger && st.nonTriggers[i]->AsSeen(stamp);
  // The bodies' volumes as the contacts were tested with (a trigger of a body's object made a
  // non-trigger would become its volume).
  std::size_t volume = 0;
  for (std::size_t i = 0; contactsSeen && i < r.bodies.size(); ++i) {
    if (!r.bodies[i]->IsActive()) continue;
    if (Collider* c = BodyCollider(*r.bodies[i]))
      contactsSeen = volume < st.volumes.size() && st.volumes[volume++] == c;
  }
  contactsSeen = contactsSeen && volume == st.volumes.size();
  if (!contactsSeen) {
    st.good = false;
    StepContactsWith(Solids());
    return true;
  }
  for (std::size_t i = 0; i < st.contacts.size(); ++i) {
    const ContactReport rep = st.contacts[i];
    DeliverContact(rep.solid, rep.body, &rep.cp, 1);
    const ContactPoint flipped{rep.cp.point, rep.cp.normal * -1.f};
    DeliverContact(rep.body, rep.solid, &flipped, 1);
  }
  return true;
}

void Physics::Step() {
  auto& r = R();
  Still& st = r.still;
  st.last = false;
  if (StillStep()) {
    st.last = true;
    return;
  }
  // Made good again only once this step has run to its end.
  st.good = false;
  // One look at every collider: the triggers, the bodies they are tested against, and among
  // those the solids (pushing a body out of them changes none of the three). What the step
  // sees is kept for the next one: the lists, each body's placement as the grid files it, and
  // the step's count as of which the triggers' bounds (taken below) and the shapes stand.
  static std::vector<Collider*> triggers, bodies;
  triggers.clear();
  bodies.clear();
  const std::size_t count = r.colliders.size();
  for (std::size_t i = 0; i < count; ++i) {
    Collider* c = r.colliders[i];
    if (i + kAhead < count) Prefetch(r.colliders[i + kAhead]);
    // A trigger is asked whether it is active only once a body is near it: the registry holds
    // the active ones, and a large map's triggers are mostly far from every body.
    if (c->isTrigger) {
      triggers.push_back(c);
    } else if (c->IsActive()) {
      bodies.push_back(c);
    }
  }
  r.solids.clear();
  for (Collider* c : bodies)
    if (!c->OwnerHasBody()) r.solids.push_back(c);
  r.solidsVersion = r.version;
  // By index over the bodies as the loop began: a push's hook may add or remove bodies (the
  // list is taken again then, as a copy would have been).
  static std::vector<RigidBody*> moving;
  moving.assign(r.bodies.begin(), r.bodies.end());
  // A push that moved a body (settled or not) leaves inputs other than those seen above: the
  // next step is a full one.
  bool pushed = false;
  for (RigidBody* b : moving)
    if (b->IsActive() && b->ResolvePenetration()) pushed = true;
  // The broad phase: each trigger meets only the bodies whose bounds reach its own, in the
  // bodies' order.
  static BodyGrid grid;
  static std::vector<int> near;
  // What the step sees of each body is kept as the grid files it (its placement is read then).
  grid.Build(bodies, [](const Collider& c) { c.Saw(); });
  static PairStep now;
  static std::vector<std::pair<Collider*, Collider*>> entered, stayed, exited;
  entered.clear();
  stayed.clear();
  exited.clear();
  st.zones.clear();
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    Collider* t = triggers[i];
    if (i + kAhead < triggers.size()) Prefetch(triggers[i + kAhead]);
    if (i + kAhead / 2 < triggers.size()) PrefetchPlacement(triggers[i + kAhead / 2]->Owner());
    grid.Near(TriggerBounds(*t), near);
    if (near.empty() || !t->IsActive()) continue;
    for (int i : near) {
      Collider* b = bodies[static_cast<std::size_t>(i)];
      if (&t->Owner() == &b->Owner()) continue;
      if (!t->Touches(*b)) continue;
      (now.Add(r.touching, t, b) ? stayed : entered).emplace_back(t, b);
      st.zones.emplace_back(t, b);
    }
  }
  // What the reports below are made of (a hook of theirs that changes anything is seen by the
  // next step).
  const bool good = !pushed;
  st.version = r.version;
  st.tree = SceneTree::Version();
  st.stamp = st.clock++;
  st.triggers.assign(triggers.begin(), triggers.end());
  st.nonTriggers.assign(bodies.begin(), bodies.end());
  // Pairs that no longer touch: exit, as long as both colliders still exist.
  now.Finish(r.touching, [](Collider* t, Collider* b) { exited.emplace_back(t, b); });
  for (auto& [t, b] : exited) Deliver(t, *b, 2);
  for (auto& [t, b] : entered) Deliver(t, *b, 0);
  for (auto& [t, b] : stayed) Deliver(t, *b, 1);
  StepContactsWith(Solids());
  st.good = good;
}

void Physics::StepContacts() {
  // Taken afresh: a collider's isTrigger may have been changed since.
  R().solidsVersion = 0;
  R().still.good = false;
  StepContactsWith(Solids());
}

void Physics::StepContactsWith(const std::vector<Collider*>& given) {
  auto& r = R();
  // Kept between steps, so that a still scene allocates nothing (the deliveries below run no
  // step of their own).
  static std::vector<Collider*> solids, bodies;
  solids.clear();
  for (Collider* c : given)
    if (IsSolid(*c)) solids.push_back(c);
  bodies.clear();
  for (RigidBody* b : r.bodies)
    if (b->IsActive())
      if (Collider* c = BodyCollider(*b)) bodies.push_back(c);
  static PairStep now;
  static std::vector<ContactReport> entered, stayed;
  static std::vector<std::pair<Collider*, Collider*>> exited;
  entered.clear();
  stayed.clear();
  exited.clear();
  r.still.contacts.clear();
  r.still.volumes.assign(bodies.begin(), bodies.end());
  for (Collider* b : bodies) {
    for (Collider* s : solids) {
      ContactPoint cp;
      if (!Meet(*s, *b, cp, kContactOffset)) continue;
      (now.Add(r.contacts, s, b) ? stayed : entered).push_back({s, b, cp});
      r.still.contacts.push_back({s, b, cp});
    }
  }
  now.Finish(r.contacts, [](Collider* s, Collider* b) { exited.emplace_back(s, b); });
  for (auto& [s, b] : exited) {
    DeliverContact(s, b, nullptr, 2);
    DeliverContact(b, s, nullptr, 2);
  }
  for (int kind = 0; kind < 2; ++kind) {
    for (ContactReport& rep : kind == 0 ? entered : stayed) {
      DeliverContact(rep.solid, rep.body, &rep.cp, kind);
      ContactPoint flipped{rep.cp.point, rep.cp.normal * -1.f};
      DeliverContact(rep.body, rep.solid, &flipped, kind);
    }
  }
}

void Physics::InstallFrameService() {
  Engine::AddFrameService([] { Physics::Step(); });
}

void Physics::Reset() {
  R().touching.clear();
  R().contacts.clear();
  R().still.good = false;
  R().still.zones.clear();
  R().still.contacts.clear();
}

void Physics::ForceFullStep() {
  R().still.good = false;
}

bool Physics::LastStepWasStill() {
  return R().still.last;
}
const engine::Resets::Entry kResetEntry("Physics", engine::Resets::kEngine, &Physics::Reset);

}  // namespace engine
