// Internal to the engine layer: the roots of the scene and the machinery behind activity,
// hooks and destroys that SceneObject, Component and Engine share. Not for use outside
// src/engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/SceneObject.h"

namespace engine {

class SceneTree {
 public:
  /// The roots in creation order (owned here).
  static std::vector<std::shared_ptr<SceneObject>>& Roots();

  /// Brings a component's hooks in line with its state: OnCreated once its object is active,
  /// OnActivated / OnDeactivated as it becomes active or not; stops its routines when its
  /// object is inactive.
  static void Refresh(Component& c);
  /// Refresh for every component at and below o.
  static void RefreshSubtree(SceneObject& o);

  /// Queues an end-of-frame destroy.
  static void RequestDestroy(SceneObject& o);
  static void RequestDestroy(Component& c);
  /// Runs the queued destroys (also those queued while it runs).
  static void FlushDestroys();
  /// Destroys o and everything below it now, with hooks.
  static void DestroyNow(SceneObject& o);
  /// Frees what destroys left behind; only when no hook is running.
  static void ClearGraveyard();
  /// Drops queued destroys (Reset).
  static void ClearPending();

  /// Every component of the tree in tree order; only those on objects active in the hierarchy
  /// unless includeInactive.
  static std::vector<std::shared_ptr<Component>> CollectComponents(bool includeInactive);
  /// The components of the tick passes: CollectComponents(false) as plain pointers, each
  /// pass's list holding only those it has to call (first: not started yet; tick and late:
  /// those not yet found without a Tick or LateTick of their own). Kept between frames and
  /// taken again only after the tree changed (version), components started or were found
  /// without a hook.
  struct TickLists {
    std::vector<Component*> first, tick, late;
    std::uint64_t version = 0;
  };
  static std::shared_ptr<const TickLists> Ticks();
  /// Changes whenever objects or components are added, removed, moved or turned on or off:
  /// what is taken from the components of an object stays right while it reads the same.
  static std::uint64_t Version();
  /// A component was found without a Tick or LateTick of its own (the base's body ran): the
  /// lists are taken again without it.
  static void HookMissing();

  /// Runs one hook of c, logging an exception it throws with the hook's name.
  template <class F>
  static void CallHook(Component& c, const char* hook, F&& fn) {
    try {
      fn();
    } catch (...) {
      LogHookException(c, hook);
    }
  }

  // Phase helpers of the frame loop.
  static void RunFirstTicks();
  static void RunTicks();
  static void RunLateTicks();
  /// Application events to every created component.
  static void Broadcast(const char* hook, const std::function<void(Component&)>& fn);

 private:
  static void LogHookException(Component& c, const char* hook);
  static bool TickActive(const Component& c, bool treeUnchanged);
  static void CollectTicks(const SceneObject& o, TickLists& out);
  /// Calls fn for each component of one pass's list (see Ticks).
  template <class Fn>
  static void ForEachTicked(std::vector<Component*> TickLists::*pass, Fn&& fn);
};

}  // namespace engine
