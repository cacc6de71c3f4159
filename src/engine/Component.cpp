#include "engine/Component.h"

#include "engine/SceneTree.h"

namespace engine {

namespace {
thread_local SceneObject* tConstructingOwner = nullptr;
}  // namespace

detail::ConstructingOwner::ConstructingOwner(SceneObject* owner) : previous(tConstructingOwner) {
  tConstructingOwner = owner;
}

detail::ConstructingOwner::~ConstructingOwner() {
  tConstructingOwner = previous;
}

Component::Component() : owner_(tConstructingOwner) {
  // A component's own constructor may add further components; those set their own owner.
  tConstructingOwner = nullptr;
}

Component::~Component() = default;

void Component::Tick() {
  noTick_ = true;
  SceneTree::HookMissing();
}

void Component::LateTick() {
  noLateTick_ = true;
  SceneTree::HookMissing();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!IsDestroyed() && owner_) SceneTree::Refresh(*this);
}

bool Component::IsActive() const {
  return enabled_ && created_ && !IsDestroyed() && owner_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Routines::StartOn(*this, std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
  return Routines::StartOn(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(std::string_view name) {
  Routines::StopOn(*this, name);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  RoutineHandle h = handle;
  h.Stop();
}

void Component::StopAllRoutines() {
  Routines::StopAllOn(*this);
}

void Component::DestroySelf() {
  SceneTree::RequestDestroy(*this);
}

}  // namespace engine
