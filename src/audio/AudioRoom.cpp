/*
 * Tracks the ear in rooms and doorways and computes how loud a sound is through a portal. The
 * first tick prepares the trigger colliders and numbers the portals; trigger callbacks then store
 * the ear's object and raise the room events. getAudioRoomVolume reads that stored object, so its
 * result depends on the callbacks having run.
 */
#include "audio/AudioRoom.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "audio/AudioEvent.h"
#include "audio/EarTrigger.h"
#include "engine/Log.h"

void AudioRoom::OnFirstTick() {
  auto* collider = GetComponent<engine::Collider>();
  if (!collider) {
    engine::Log::Error("no collider attached to " + Owner().Name());
  } else {
    collider->SetEnabled(true);
    collider->isTrigger = true;
  }
  CollectPortals();
}

void AudioRoom::CollectPortals() {
  portals.clear();
  for (engine::SceneObject* child : Owner().Children()) {
    for (AudioPortal* p : child->GetComponents<AudioPortal>()) {
      // The index equals the portal's position in the list, which is what getAudioRoomVolume
      // expects; collecting again renumbers from 0.
      p->index = static_cast<int>(portals.size());
      p->room = this;
      portals.push_back(p);
    }
  }
}

void AudioRoom::Init(int i) {
  index = i;
  // Debug outlines need a wire renderer; there is none here.
}

bool AudioRoom::inRoom(engine::Vector3 p) const {
  engine::Vector3 c = Owner().Position();
  engine::Vector3 s = Owner().LocalScale();
  // Scale is the full width, so a room at x = 10 with scale 4 covers 8 to 12, both edges included.
  return std::fabs(p.x - c.x) <= s.x / 2 && std::fabs(p.z - c.z) <= s.z / 2;
}

float AudioRoom::getAudioRoomVolume(int protalIndex, int io) const {
  if (protalIndex < 0 || protalIndex >= static_cast<int>(portals.size())) return 0;
  const AudioPortal* p = portals[protalIndex];
  if (p->radius <= 0) return 0;  // the factor divides by the radius
  engine::SceneObject* ear = p->playerTransform.Get();
  // With no ear at the portal the distance counts as the full radius, which yields the far value.
  float d = ear ? engine::Vector3::Distance(p->Owner().Position(), ear->Position()) : p->radius;
  float far = io == INSIDE ? closeSoundProof : 0.f;
  float near = p->isOpen ? 1.f : closeSoundProof;
  // Linear fade from near at the portal's centre to far at its radius and beyond. With an open
  // portal, radius 4, distance 2 and closeSoundProof 0.5, INSIDE gives 1 - 0.5 * 2 / 4 = 0.75 and
  // OUTSIDE gives 0.5.
  return near - (near - far) * std::min(d, p->radius) / p->radius;
}

void AudioRoom::OnZoneEnter(engine::Collider& other) {
  if (!isOpen || !other.GetComponent<EarTrigger>()) return;
  playerTransform = &other.Owner();
  AudioEvent::OnEnterAudioRoom.Raise(std::any(this), ROOM);
}

void AudioRoom::OnZoneExit(engine::Collider& other) {
  if (!isOpen || !other.GetComponent<EarTrigger>()) return;
  playerTransform = nullptr;
  AudioEvent::OnExitAudioRoom.Raise(std::any(this), ROOM);
}

void AudioPortal::OnFirstTick() {
  auto* sphere = GetComponent<engine::SphereCollider>();
  if (!sphere) {
    engine::Log::Error("no sphere collider attached to portal " + Owner().Name());
    return;
  }
  sphere->SetEnabled(true);
  sphere->isTrigger = true;
  // The portal's reach is in world units, whatever the scale of the room it sits in.
  engine::Vector3 s = Owner().LossyScale();
  float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  // Dividing by the largest axis cancels the inherited scale: radius 3 under scale 2 is stored as
  // 1.5. A zero scale keeps the plain radius and avoids the division.
  sphere->radius = scale > 0 ? radius / scale : radius;
}

void AudioPortal::OnZoneEnter(engine::Collider& other) {
  // isOpen is not consulted, since a closed portal still passes sound at closeSoundProof and needs
  // the ear's position. The ear is stored before the event so that handlers can already ask for
  // the volume.
  if (!other.GetComponent<EarTrigger>()) return;
  playerTransform = &other.Owner();
  AudioEvent::OnEnterAudioRoom.Raise(std::any(this), AudioRoom::PORTAL);
}

void AudioPortal::OnZoneExit(engine::Collider& other) {
  if (!other.GetComponent<EarTrigger>()) return;
  playerTransform = nullptr;
  AudioEvent::OnExitAudioRoom.Raise(std::any(this), AudioRoom::PORTAL);
}
