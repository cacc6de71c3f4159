/*
 * Turns trigger contacts of the ear into zone enter and exit events. mEntered remembers a reported
 * entry, so an exit is raised only after one, whether the ear walks out or the zone is deactivated
 * around it.
 */
#include "audio/AudioZone.h"

#include <any>

#include "audio/AudioEvent.h"
#include "audio/EarTrigger.h"
#include "engine/Log.h"

void AudioZone::OnFirstTick() {
  auto* collider = GetComponent<engine::Collider>();
  const std::string& name = Owner().Name();
  if (!collider) {
    engine::Log::Error("no collider attached to " + name);
    return;
  }
  // A wrongly set up collider is only logged, not corrected, unlike in AudioRoom.
  if (!collider->Enabled()) engine::Log::Error("collider is not enabled. name is " + name);
  if (!collider->isTrigger)
    engine::Log::Error("collider isTrigger is not checked. name is " + name);
}

void AudioZone::Init() {
  // The debug outline is drawn by a wire renderer when one exists; there is none here.
}

void AudioZone::OnZoneEnter(engine::Collider& other) {
  if (!other.GetComponent<EarTrigger>()) return;
  mEntered = true;
  engine::Log::Warning("enter audio zone " + Owner().Name() +
                       "  musicId=" + std::to_string(musicId));
  AudioEvent::OnEnterAudioZone.Raise(std::any(this));
}

void AudioZone::OnZoneExit(engine::Collider& other) {
  if (!other.GetComponent<EarTrigger>() || !mEntered) return;
  mEntered = false;
  engine::Log::Warning("exit audio zone " + Owner().Name());
  AudioEvent::OnExitAudioZone.Raise(std::any(this));
}

void AudioZone::OnDeactivated() {
  // Deactivation stands in for the exit, so listeners do not stay in a vanished zone; clearing the
  // flag first keeps a later OnZoneExit from reporting it twice.
  if (!mEntered) return;
  mEntered = false;
  engine::Log::Warning("disable exit audio zone " + Owner().Name());
  AudioEvent::OnExitAudioZone.Raise(std::any(this));
}
