/*
 * Turns contacts with the body that carries the listener into calls on the map's role controller.
 * Enter and stay share bump, which hands on the contact normal at unit length; exit needs no
 * direction and only asks for the sound to stop.
 */
#include "features/world/Obstacle.h"

#include "audio/EarTrigger.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/world/MapMgr.h"
#include "features/world/RoleController.h"

namespace {

bool IsEar(const engine::Contact& contact) {
  return contact.collider != nullptr &&
         contact.collider->Owner().GetComponent<EarTrigger>() != nullptr;
}

}  // namespace

void Obstacle::OnFirstTick() {
  engine::Collider* collider = GetComponent<engine::Collider>();
  mCollider = collider;
  const std::string& name = Owner().Name();
  // The null check must come first: the later branches read the collider.
  if (collider == nullptr)
    engine::Log::Error("[Obstacle.OnFirstTick] no collider attached to " + name);
  else if (!collider->Enabled())
    engine::Log::Error("[Obstacle.OnFirstTick] collider is not enabled. name is " + name);
  else if (collider->isTrigger)
    engine::Log::Error("[Obstacle.OnFirstTick] collider isTrigger is checked. name is " + name);
}

void Obstacle::bump(const engine::Contact& contact) {
  // Without a contact point there is no normal, and front() on an empty list is undefined.
  if (!IsEar(contact) || contact.points.empty()) return;
  engine::Vector3 normal = contact.points.front().normal.Normalized();
  if (RoleController* role = MapMgr::Instance().GetRoleController())
    role->PlayAudioCollision(normal);
}

void Obstacle::OnContactEnter(const engine::Contact& contact) {
  bump(contact);
}

void Obstacle::OnContactStay(const engine::Contact& contact) {
  bump(contact);
}

void Obstacle::OnContactExit(const engine::Contact& contact) {
  // Another body leaving must not stop the listener's sound.
  if (!IsEar(contact)) return;
  if (RoleController* role = MapMgr::Instance().GetRoleController()) role->StopAudioCollision();
}
