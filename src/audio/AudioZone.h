#pragma once
// AudioZone: a trigger volume that says what a place sounds like: its music and ambience (on a
// level of the mixer's music and ambience groups), a mixer reverb preset and a mixer snapshot.
// The zone reports the ear (a collider whose object has an EarTrigger) entering and leaving
// through AudioEvent; AudioController does the switching. Its scene object carries a trigger
// collider of any shape (engine::Collider with isTrigger).

#include <string>

#include "engine/Component.h"
#include "engine/Physics.h"

class AudioZone : public engine::Component, public engine::TriggerReceiver {
 public:
  std::string snapshot;
  int priority = 128;
  int musicId = 0;
  int ambienceId = 0;
  int level = 0;  // an AudioController::Level
  int audioReverbPreset = 0;
  bool mEntered = false;

  void Init();
  void OnZoneEnter(engine::Collider& other) override;
  void OnZoneExit(engine::Collider& other) override;

 protected:
  void OnFirstTick() override;
  void OnDeactivated() override;
};
