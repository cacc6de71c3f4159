#include "engine/SceneObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneTree.h"

namespace engine {

namespace {

struct TreeState {
  std::vector<std::shared_ptr<SceneObject>> roots;
  std::vector<std::shared_ptr<EngineObject>> pendingDestroy;
  // Destroyed objects and components stay allocated until no hook or snapshot can still
  // refer to them (end of frame); their weak handles already read as gone.
  std::vector<std::shared_ptr<EngineObject>> graveyard;
  // Bumped by every change that can change which components the frame's ticks reach or their
  // order (objects and components added, removed, moved, turned on or off).
  std::uint64_t version = 0;
  // Bumped when the graveyard is emptied: a tick list taken before may point at freed memory.
  std::uint64_t freed = 0;
  // The components of the objects active in the hierarchy, in tree order, as of ticksVersion,
  // each pass's own share: the frame's tick passes read these instead of walking the tree.
  std::shared_ptr<const SceneTree::TickLists> ticks;
  std::uint64_t ticksVersion = 0;
  // Components started since the lists were taken: the list of first ticks is taken again.
  bool ticksStale = false;
};

// Never destroyed: components may still be released during static destruction at exit.
TreeState& Tree() {
  static TreeState* s = new TreeState;
  return *s;
}

void TreeChanged() {
  ++Tree().version;
}

// The source of placement versions: every change takes the next number, so a version once
// read is never handed out again.
std::uint64_t& PlacementClock() {
  static std::uint64_t clock = 0;
  return clock;
}

std::string TypeName(const Component& c) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : typeid(c).name();
  std::free(d);
  return out;
}

}  // namespace

// --- SceneObject -----------------------------------------------------------------------------

SceneObject::SceneObject(Key, std::string name)
    : name_(std::move(name)), placementVersion_(++PlacementClock()) {}

void SceneObject::Moved() {
  const std::uint64_t version = ++PlacementClock();
  placementVersion_ = version;
  if (children_.empty()) return;
  // Depth first without recursion (a deep chain must not exhaust the stack), on a list kept
  // for the next call: nothing runs in between that could move objects.
  static auto* const stack = new std::vector<SceneObject*>;  // kept until exit and after
  stack->clear();
  for (const auto& k : children_) stack->push_back(k.get());
  while (!stack->empty()) {
    SceneObject* o = stack->back();
    stack->pop_back();
    o->placementVersion_ = version;
    for (const auto& k : o->children_) stack->push_back(k.get());
  }
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  auto o = std::make_shared<SceneObject>(Key{}, std::move(name));
  SceneObject* raw = o.get();
  if (parent && parent->IsDestroyed()) {
    Log::Error("[SceneObject.Create] parent \"" + parent->Name() +
               "\" is destroyed; made a root instead");
    parent = nullptr;
  }
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(o));
  } else {
    Tree().roots.push_back(std::move(o));
  }
  TreeChanged();
  return raw;
}

SceneObject* SceneObject::CreateHiddenPersistent(std::string name) {
  SceneObject* o = Create(std::move(name));
  o->SetHidden(true);
  o->SetPersistent(true);
  return o;
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool before = ActiveInHierarchy();
  activeSelf_ = active;
  TreeChanged();
  if (IsDestroyed()) return;
  if (ActiveInHierarchy() != before) SceneTree::RefreshSubtree(*this);
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (IsDestroyed()) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("[SceneObject.SetParent] \"" + name_ + "\" cannot be put below itself");
    return;
  }
  if (parent && parent->IsDestroyed()) {
    Log::Error("[SceneObject.SetParent] parent \"" + parent->Name() + "\" is destroyed");
    return;
  }
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  bool wasActive = ActiveInHierarchy();

  auto& from = parent_ ? parent_->children_ : Tree().roots;
  auto it = std::find_if(from.begin(), from.end(),
                         [this](const std::shared_ptr<SceneObject>& p) { return p.get() == this; });
  if (it == from.end()) return;  // not in the tree (being destroyed)
  std::shared_ptr<SceneObject> self = *it;
  from.erase(it);
  parent_ = parent;
  (parent ? parent->children_ : Tree().roots).push_back(std::move(self));
  TreeChanged();
  Moved();

  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    Moved();
  }
  if (ActiveInHierarchy() != wasActive) SceneTree::RefreshSubtree(*this);
}

SceneObject* SceneObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
  std::vector<SceneObject*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

std::size_t SceneObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : Tree().roots;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

bool SceneObject::IsChildOf(const SceneObject& other) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o == &other) return true;
  }
  return false;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name && !c->IsDestroyed()) return c.get();
  }
  return nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (!segment.empty()) {
      cur = cur->FindChild(segment);
      if (!cur) return nullptr;
    }
    start = end + 1;
  }
  return const_cast<SceneObject*>(cur);
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
  return path;
}

// The world values are computed as ever and kept until the placement version moves on.
Vector3 SceneObject::Position() const {
  if (positionVersion_ != placementVersion_) {
    position_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    positionVersion_ = placementVersion_;
  }
  return position_;
}

void SceneObject::SetPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Moved();
}

Quaternion SceneObject::Rotation() const {
  if (rotationVersion_ != placementVersion_) {
    rotation_ = parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
    rotationVersion_ = placementVersion_;
  }
  return rotation_;
}

void SceneObject::SetRotation(Quaternion world) {
  world = world.Normalized();
  localRotation_ =
      parent_ ? (Quaternion::Inverse(parent_->Rotation()) * world).Normalized() : world;
  Moved();
}

Vector3 SceneObject::LossyScale() const {
  if (scaleVersion_ != placementVersion_) {
    scale_ = parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
    scaleVersion_ = placementVersion_;
  }
  return scale_;
}

Vector3 SceneObject::TransformPoint(Vector3 local) const {
  Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 d = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(d.x, localScale_.x), div(d.y, localScale_.y), div(d.z, localScale_.z)};
}

Vector3 SceneObject::InverseTransformDirection(Vector3 world) const {
  return Quaternion::Inverse(Rotation()) * world;
}

Matrix4x4 SceneObject::LocalToWorld() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

std::vector<Component*> SceneObject::Components() const {
  std::vector<Component*> out;
  for (const auto& c : components_) {
    if (!c->IsDestroyed()) out.push_back(c.get());
  }
  return out;
}

void SceneObject::AttachComponent(std::shared_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  TreeChanged();
  if (IsDestroyed()) return;
  SceneTree::Refresh(ref);
}

void SceneObject::Destroy() {
  SceneTree::RequestDestroy(*this);
}

void Destroy(SceneObject* object) {
  if (object) object->Destroy();
}

void Destroy(Component* component) {
  if (component) component->DestroySelf();
}

// --- SceneTree -------------------------------------------------------------------------------

std::vector<std::shared_ptr<SceneObject>>& SceneTree::Roots() {
  return Tree().roots;
}

void SceneTree::LogHookException(Component& c, const char* hook) {
  std::string context =
      std::string("[Engine.") + hook + "] " + TypeName(c) + " on \"" + c.Owner().Path() + "\":";
  Log::CurrentException(context);
}

void SceneTree::Refresh(Component& c) {
  if (c.IsDestroyed()) return;
  SceneObject& o = c.Owner();
  bool objectActive = o.ActiveInHierarchy();
  if (objectActive && !c.created_) {
    c.created_ = true;
    CallHook(c, "OnCreated", [&c] { c.OnCreated(); });
    if (c.IsDestroyed()) return;
    objectActive = o.ActiveInHierarchy();
  }
  bool wanted = objectActive && c.enabled_ && c.created_;
  if (wanted && !c.activeNotified_) {
    c.activeNotified_ = true;
    CallHook(c, "OnActivated", [&c] { c.OnActivated(); });
  } else if (!wanted && c.activeNotified_) {
    c.activeNotified_ = false;
    CallHook(c, "OnDeactivated", [&c] { c.OnDeactivated(); });
  }
  if (!c.Owner().ActiveInHierarchy()) Routines::StopAllOn(c);
}

void SceneTree::RefreshSubtree(SceneObject& o) {
  // Snapshots keep everything alive and stable while hooks change the tree.
  std::vector<std::shared_ptr<Component>> comps(o.components_.begin(), o.components_.end());
  for (auto& c : comps) {
    if (&c->Owner() == &o) Refresh(*c);
  }
  std::vector<std::shared_ptr<SceneObject>> kids(o.children_.begin(), o.children_.end());
  for (auto& k : kids) {
    if (k->parent_ == &o && !k->IsDestroyed()) RefreshSubtree(*k);
  }
}

void SceneTree::RequestDestroy(SceneObject& o) {
  if (o.IsDestroyRequested()) return;
  o.destroyRequested_ = true;
  Tree().pendingDestroy.push_back(o.shared_from_this());
}

void SceneTree::RequestDestroy(Component& c) {
  if (c.IsDestroyRequested()) return;
  c.destroyRequested_ = true;
  Tree().pendingDestroy.push_back(c.shared_from_this());
}

namespace {

void CollectSubtree(const std::shared_ptr<SceneObject>& o,
                    std::vector<std::shared_ptr<SceneObject>>& out) {
  out.push_back(o);
  for (SceneObject* k : o->Children()) {
    CollectSubtree(std::static_pointer_cast<SceneObject>(k->shared_from_this()), out);
  }
}

}  // namespace

void SceneTree::DestroyNow(SceneObject& target) {
  if (target.IsDestroyed()) return;
  auto self = std::static_pointer_cast<SceneObject>(target.shared_from_this());
  target.destroyRequested_ = true;

  // Hooks may add objects or components below the target; repeat until nothing new shows up.
  std::vector<std::shared_ptr<Component>> finished;
  for (int round = 0; round < 16; ++round) {
    std::vector<std::shared_ptr<SceneObject>> objects;
    CollectSubtree(self, objects);
    std::vector<std::shared_ptr<Component>> comps;
    for (auto& o : objects) {
      o->destroyRequested_ = true;
      for (auto& c : o->components_) {
        if (!c->IsDestroyed() && std::find(finished.begin(), finished.end(), c) == finished.end()) {
          c->destroyRequested_ = true;
          comps.push_back(c);
        }
      }
    }
    if (comps.empty()) break;
    for (auto& c : comps) {
      if (c->activeNotified_) {
        c->activeNotified_ = false;
        CallHook(*c, "OnDeactivated", [&c] { c->OnDeactivated(); });
      }
    }
    for (auto& c : comps) {
      if (c->created_) CallHook(*c, "OnDestroyed", [&c] { c->OnDestroyed(); });
    }
    for (auto& c : comps) {
      c->destroyed_ = true;
      Routines::StopAllOn(*c);
      finished.push_back(c);
    }
  }

  std::vector<std::shared_ptr<SceneObject>> objects;
  CollectSubtree(self, objects);
  for (auto& o : objects) o->destroyed_ = true;

  auto& from = target.parent_ ? target.parent_->children_ : Tree().roots;
  std::erase_if(from,
                [&target](const std::shared_ptr<SceneObject>& p) { return p.get() == &target; });
  target.parent_ = nullptr;
  target.Moved();
  Tree().graveyard.push_back(self);
  TreeChanged();
}

void SceneTree::FlushDestroys() {
  auto& pending = Tree().pendingDestroy;
  while (!pending.empty()) {
    std::vector<std::shared_ptr<EngineObject>> batch;
    batch.swap(pending);
    for (auto& e : batch) {
      if (e->IsDestroyed()) continue;
      if (auto* o = dynamic_cast<SceneObject*>(e.get())) {
        DestroyNow(*o);
      } else if (auto* c = dynamic_cast<Component*>(e.get())) {
        if (c->activeNotified_) {
          c->activeNotified_ = false;
          CallHook(*c, "OnDeactivated", [c] { c->OnDeactivated(); });
        }
        if (c->created_) CallHook(*c, "OnDestroyed", [c] { c->OnDestroyed(); });
        c->destroyed_ = true;
        Routines::StopAllOn(*c);
        auto& list = c->Owner().components_;
        std::erase_if(list, [c](const std::shared_ptr<Component>& p) { return p.get() == c; });
        Tree().graveyard.push_back(e);
        TreeChanged();
      }
    }
  }
}

void SceneTree::ClearGraveyard() {
  // Releasing may run destructors that queue nothing; swap first to stay re-entrant.
  std::vector<std::shared_ptr<EngineObject>> dead;
  dead.swap(Tree().graveyard);
  if (!dead.empty()) ++Tree().freed;
  dead.clear();
}

void SceneTree::ClearPending() {
  Tree().pendingDestroy.clear();
}

namespace {

void CollectFrom(const std::shared_ptr<SceneObject>& o, bool includeInactive,
                 std::vector<std::shared_ptr<Component>>& out) {
  if (o->IsDestroyed()) return;
  if (!includeInactive && !o->ActiveSelf()) return;
  for (Component* c : o->Components()) {
    out.push_back(std::static_pointer_cast<Component>(c->shared_from_this()));
  }
  for (SceneObject* k : o->Children()) {
    CollectFrom(std::static_pointer_cast<SceneObject>(k->shared_from_this()), includeInactive, out);
  }
}

}  // namespace

void SceneTree::CollectTicks(const SceneObject& o, TickLists& out) {
  if (o.IsDestroyed() || !o.ActiveSelf()) return;
  for (const auto& c : o.components_) {
    if (c->IsDestroyed()) continue;
    Component* p = c.get();
    if (!p->started_) out.first.push_back(p);
    if (!p->noTick_) out.tick.push_back(p);
    if (!p->noLateTick_) out.late.push_back(p);
  }
  for (const auto& k : o.children_) CollectTicks(*k, out);
}

std::uint64_t SceneTree::Version() {
  return Tree().version;
}

std::shared_ptr<const SceneTree::TickLists> SceneTree::Ticks() {
  TreeState& t = Tree();
  if (!t.ticks || t.ticksVersion != t.version || t.ticksStale) {
    auto lists = std::make_shared<TickLists>();
    if (t.ticks) {
      lists->first.reserve(t.ticks->first.size());
      lists->tick.reserve(t.ticks->tick.size());
      lists->late.reserve(t.ticks->late.size());
    }
    for (const auto& r : t.roots) CollectTicks(*r, *lists);
    lists->version = t.version;
    t.ticks = std::move(lists);
    t.ticksVersion = t.version;
    t.ticksStale = false;
  }
  return t.ticks;
}

template <class Fn>
void SceneTree::ForEachTicked(std::vector<Component*> TickLists::*pass, Fn&& fn) {
  // The list stays as taken while hooks change the tree; what they destroy stays allocated in
  // the graveyard until the frame ends, unless the whole engine is reset under the pass.
  std::shared_ptr<const TickLists> lists = Ticks();
  const std::uint64_t freed = Tree().freed;
  const std::vector<Component*>& list = (*lists).*pass;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (Tree().freed != freed) return;
    // A large scene's components lie apart in memory: the one a few places on is asked for
    // while this one runs (only a hint, never read through).
    if (i + 4 < list.size()) {
      __builtin_prefetch(list[i + 4]);
      __builtin_prefetch(reinterpret_cast<const char*>(list[i + 4]) + 64);
    }
    fn(*list[i], Tree().version == lists->version);
  }
}

// Active as Component::IsActive has it; unchanged, the tree still has every object of the lists
// active in the hierarchy, as it had when they were taken.
bool SceneTree::TickActive(const Component& c, bool treeUnchanged) {
  if (!c.enabled_ || !c.created_ || c.IsDestroyed() || !c.owner_) return false;
  return treeUnchanged || c.owner_->ActiveInHierarchy();
}

std::vector<std::shared_ptr<Component>> SceneTree::CollectComponents(bool includeInactive) {
  std::vector<std::shared_ptr<Component>> out;
  std::vector<std::shared_ptr<SceneObject>> roots = Tree().roots;
  for (auto& r : roots) CollectFrom(r, includeInactive, out);
  return out;
}

void SceneTree::RunFirstTicks() {
  // Components that a first tick creates get theirs in the same pass; the bound keeps a
  // component that keeps adding components from stalling the frame.
  for (int round = 0; round < 64; ++round) {
    bool any = false;
    ForEachTicked(&TickLists::first, [&any](Component& c, bool unchanged) {
      if (c.started_ || !TickActive(c, unchanged)) return;
      c.started_ = true;
      any = true;
      CallHook(c, "OnFirstTick", [&c] { c.OnFirstTick(); });
    });
    if (!any) break;
    // The started ones leave the list of first ticks.
    Tree().ticksStale = true;
  }
}

void SceneTree::RunTicks() {
  ForEachTicked(&TickLists::tick, [](Component& c, bool unchanged) {
    if (c.started_ && TickActive(c, unchanged)) CallHook(c, "Tick", [&c] { c.Tick(); });
  });
}

void SceneTree::RunLateTicks() {
  ForEachTicked(&TickLists::late, [](Component& c, bool unchanged) {
    if (c.started_ && TickActive(c, unchanged)) CallHook(c, "LateTick", [&c] { c.LateTick(); });
  });
}

void SceneTree::HookMissing() {
  Tree().ticksStale = true;
}

void SceneTree::Broadcast(const char* hook, const std::function<void(Component&)>& fn) {
  for (auto& c : CollectComponents(true)) {
    if (c->created_ && !c->IsDestroyed()) CallHook(*c, hook, [&] { fn(*c); });
  }
}

}  // namespace engine
