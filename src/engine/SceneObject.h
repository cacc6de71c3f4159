// A scene object: a named node of the scene tree with an active flag, a transform, ordered
// children and components.
//
// Ownership: the engine owns the roots, a parent owns its children, a scene object owns its
// components. Create() hands out a plain pointer for immediate use; keep a Handle<SceneObject>
// across frames (see Handle.h).
//
// Activity: an object is active in the hierarchy when its own flag and those of all its
// ancestors are set. Components see changes through their hooks (Component.h): turning an
// object or an ancestor off deactivates its active components and stops their routines.
//
// Transform: local position, rotation and scale relative to the parent; world values are
// computed through the parents (scale composes per axis, ignoring skew). Reparenting keeps the
// world placement unless asked not to. Every change of the placement (a setter of this object
// or of an ancestor, a new parent) gives the object and everything below it a new
// PlacementVersion: what a cache computed from the world placement stays right while the
// version reads the same. The world position, rotation and scale are kept so themselves.
//
// Destroy() is deferred to the end of the frame: children and components go with the object,
// with their OnDeactivated and OnDestroyed hooks and their routines stopped.
//
// Scene changes: Engine::LoadScene destroys every root not marked persistent. Hidden objects are
// left out of scene-wide searches (Engine::Find, Engine::FindComponent); helper objects that
// live for the whole process are made hidden and persistent.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class SceneObject : public EngineObject {
 public:
  /// Makes an active object with an identity transform under parent, or as a root of the scene
  /// when parent is nullptr.
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  /// A root that is hidden and persistent: it survives every scene load and no scene-wide
  /// search finds it.
  static SceneObject* CreateHiddenPersistent(std::string name);

  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // --- Activity -----------------------------------------------------------------------------

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  /// Sets the own flag; components below that change activity get their hooks at once.
  void SetActive(bool active);

  // --- Tree ---------------------------------------------------------------------------------

  /// nullptr for a root.
  SceneObject* Parent() const { return parent_; }
  /// The top-most ancestor (this object for a root).
  SceneObject* Root();
  /// Moves this object under parent (nullptr: makes it a root), appended after the existing
  /// children. keepWorld keeps the world position, rotation and scale; otherwise the local
  /// values stay. Refused with an error log line when parent is this object or below it.
  void SetParent(SceneObject* parent, bool keepWorld = true);

  std::size_t ChildCount() const { return children_.size(); }
  /// nullptr when index is out of range.
  SceneObject* Child(std::size_t index) const;
  /// A copy of the child list, safe to iterate while children are added or removed.
  std::vector<SceneObject*> Children() const;
  /// Position among the parent's children (or among the roots).
  std::size_t SiblingIndex() const;
  /// True when this object is other or lies below it.
  bool IsChildOf(const SceneObject& other) const;

  /// The first direct child with that name, inactive ones included; nullptr when none.
  SceneObject* FindChild(std::string_view name) const;
  /// Follows a relative path of child names separated by "/" ("a/b/c"); empty segments are
  /// skipped, so "a//b" is "a/b". The empty path is this object. nullptr when a step is missing.
  SceneObject* Find(std::string_view path) const;
  /// The names from the root down to this object joined by "/".
  std::string Path() const;

  // --- Transform ----------------------------------------------------------------------------

  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Moved();
  }
  void SetLocalRotation(Quaternion r) {
    localRotation_ = r.Normalized();
    Moved();
  }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Moved();
  }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  /// World position.
  Vector3 Position() const;
  void SetPosition(Vector3 world);
  /// World rotation.
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  /// World scale (per-axis product through the parents).
  Vector3 LossyScale() const;

  /// World directions of the local z, x and y axes.
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  /// A point in this object's local space to world space, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  /// A direction (rotation only) to world space, and back.
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const;
  /// Local to world as a matrix.
  Matrix4x4 LocalToWorld() const;

  /// Changes whenever the world placement of this object may have changed: its own local
  /// transform, one of an ancestor's, or its place in the tree. Never 0.
  std::uint64_t PlacementVersion() const { return placementVersion_; }
  // Where the version lies, for a prefetch hint in a loop over many objects.
  const void* PlacementVersionAddress() const { return &placementVersion_; }

  // --- Layer and scene membership -----------------------------------------------------------

  /// Drawing layer number; 0 by default. Children do not inherit it.
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  /// Kept when scenes change. Meaningful on roots; a persistent child goes with its root.
  bool IsPersistent() const { return persistent_; }
  void SetPersistent(bool persistent) { persistent_ = persistent; }
  /// Left out of scene-wide searches.
  bool IsHidden() const { return hidden_; }
  void SetHidden(bool hidden) { hidden_ = hidden; }

  // --- Components ---------------------------------------------------------------------------

  /// Adds a new T built from args. Its OnCreated and OnActivated run before this returns when
  /// the object is active in the hierarchy, otherwise when it first becomes active. T's
  /// constructor may already call Owner().
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "T must derive from engine::Component");
    detail::ConstructingOwner guard(this);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AttachComponent(std::move(c));
    return ref;
  }

  /// The first component of type T (or derived), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  /// Every component of type T (or derived) on this object.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }

  /// The existing T, or a new default-built one.
  template <class T>
  T& GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return *t;
    return AddComponent<T>();
  }

  /// The first T on this object or below it, depth first with children in order. Inactive
  /// objects are skipped unless includeInactive is set.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&found](const SceneObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }

  /// Every T on this object and below it, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&out](const SceneObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }

  /// The first T on this object or an ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  /// The components in order (a copy).
  std::vector<Component*> Components() const;

  // --- Lifetime -----------------------------------------------------------------------------

  /// Destroys this object, its children and its components at the end of the frame (at the end
  /// of the next frame when called outside one). A second call does nothing.
  void Destroy();

 private:
  friend class Component;
  friend class Engine;
  friend class SceneTree;

  struct Key {};

 public:
  SceneObject(Key, std::string name);  // through Create() only

 private:
  void AttachComponent(std::shared_ptr<Component> c);
  /// A new placement version for this object and everything below it.
  void Moved();
  /// Calls visit(object) depth first until it returns false; skips inactive subtrees unless
  /// includeInactive.
  template <class F>
  void VisitSubtree(bool includeInactive, F&& visit) const {
    VisitImpl(includeInactive, visit);
  }
  template <class F>
  bool VisitImpl(bool includeInactive, F& visit) const {
    if (!includeInactive && !ActiveInHierarchy()) return true;
    if (!visit(*this)) return false;
    for (const auto& c : children_) {
      if (!c->VisitImpl(includeInactive, visit)) return false;
    }
    return true;
  }

  std::string name_;
  bool activeSelf_ = true;
  bool persistent_ = false;
  bool hidden_ = false;
  int layer_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<std::shared_ptr<SceneObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  std::uint64_t placementVersion_;
  // The world values as of the placement versions they were computed at (0: not yet).
  mutable std::uint64_t positionVersion_ = 0, rotationVersion_ = 0, scaleVersion_ = 0;
  mutable Vector3 position_, scale_;
  mutable Quaternion rotation_;
};

/// Null-safe destroy of an object or a component (deferred to the end of the frame).
void Destroy(SceneObject* object);
void Destroy(Component* component);

}  // namespace engine
