// A component: behaviour attached to a scene object, driven by the frame loop through hooks.
//
// Hooks, in the order a component meets them:
// - OnCreated: once, when the component is added to an object that is active in the hierarchy,
//   or else when the object first becomes active.
// - OnActivated: after OnCreated, and every time the component becomes active again (its
//   enabled flag set while its object is active in the hierarchy, or its object becoming
//   active while it is enabled).
// - OnFirstTick: once, in the first frame in which the component is active, before its first
//   Tick. A component added during a frame's ticks gets it in the next frame.
// - Tick: once per frame while active. LateTick: once per frame while active, after every Tick
//   and the frame's routine step.
// - OnDeactivated: when it stops being active (disabled, its object or an ancestor turned off,
//   or before OnDestroyed when destroyed while active).
// - OnDestroyed: once, when it is destroyed (with its object or alone), only if OnCreated ran.
// - OnAppFocus(bool), OnAppPause(bool), OnAppQuit: application events, delivered to every
//   created component of every object (active or not, enabled or not), in tree order.
//
// An exception thrown by a hook is written to the engine log as an exception; the frame goes on
// with the next component.
//
// Routines started on a component (StartRoutine) end with it: they are stopped when the
// component is destroyed or its scene object stops being active in the hierarchy. Disabling the
// component alone does not stop them. Starting one while the object is inactive is refused.
//
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class SceneObject;

namespace detail {
/// Lets a component's constructor know its scene object (set by SceneObject::AddComponent).
struct ConstructingOwner {
  explicit ConstructingOwner(SceneObject* owner);
  ~ConstructingOwner();
  SceneObject* previous;
};
}  // namespace detail

class Component : public EngineObject {
 public:
  ~Component() override;

  /// The scene object that carries this component.
  SceneObject& Owner() const { return *owner_; }

  bool Enabled() const { return enabled_; }
  /// Enables or disables; OnActivated / OnDeactivated follow when the object is active.
  void SetEnabled(bool enabled);
  /// Enabled, created, not destroyed, and its object active in the hierarchy.
  bool IsActive() const;

  /// Shorthand for Owner().GetComponent<T>().
  template <class T, class O = SceneObject>
  T* GetComponent() const {
    return static_cast<O*>(owner_)->template GetComponent<T>();
  }

  /// Starts a routine owned by this component; its first step runs before this returns.
  RoutineHandle StartRoutine(Routine routine);
  /// The same with a name that StopRoutine(name) can find.
  RoutineHandle StartRoutine(std::string name, Routine routine);
  /// Stops this component's routines started with that name.
  void StopRoutine(std::string_view name);
  /// Stops one routine (of any owner).
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  /// Destroys this component alone at the end of the frame.
  void DestroySelf();

 protected:
  Component();

  virtual void OnCreated() {}
  virtual void OnActivated() {}
  virtual void OnFirstTick() {}
  virtual void OnDeactivated() {}
  virtual void OnDestroyed() {}
  virtual void OnAppFocus(bool /*focus*/) {}
  virtual void OnAppPause(bool /*pause*/) {}
  virtual void OnAppQuit() {}

 private:
  friend class SceneObject;
  friend class SceneTree;
  friend class Engine;

  // A class with a Tick or LateTick of its own overrides these (with any access). The bodies
  // here only note that the class has none, so that the frame's passes stop calling it; being
  // private, they cannot be called from an override by mistake.
  virtual void Tick();
  virtual void LateTick();

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool activeNotified_ = false;  // OnActivated delivered and not yet balanced by OnDeactivated
  bool started_ = false;         // OnFirstTick delivered
  bool noTick_ = false;          // the class has no Tick of its own (its base body ran)
  bool noLateTick_ = false;      // nor a LateTick
};

}  // namespace engine

// Users of components use their scene objects too.
#include "engine/SceneObject.h"
