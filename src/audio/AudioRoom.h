#pragma once
// AudioRoom and AudioPortal: rooms make walls audible.
//
// A room is an axis-aligned area (centre: its world position; size: its local scale; height and
// rotation ignored) with portals (doorways) among its children. A sound inside a room is heard
// from outside only through the portals at which the ear stands, a sound outside is heard from
// inside only through the room's open portals (or faintly and muffled through the walls), and a
// sound in another room only through a doorway joining the two. Rooms and portals report the ear
// through AudioEvent.OnEnterAudioRoom / OnExitAudioRoom; AudioController keeps where the ear is
// and works out each affected sound's room factor and low-pass filter.
//
// A room's object carries a collider that the room makes an enabled trigger; a portal's object
// carries a SphereCollider that gets the portal's radius.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class AudioRoom;

class AudioPortal : public engine::Component, public engine::TriggerReceiver {
 public:
  int index = 0;
  bool isOpen = true;
  bool isShowLine = true;
  float radius = 1;
  AudioRoom* room = nullptr;
  engine::Handle<engine::SceneObject> playerTransform;

  engine::SceneObject* m_transform() const { return &Owner(); }
  void OnZoneEnter(engine::Collider& other) override;
  void OnZoneExit(engine::Collider& other) override;

 protected:
  void OnFirstTick() override;
};

class AudioRoom : public engine::Component, public engine::TriggerReceiver {
 public:
  static constexpr int ROOM = 1;
  static constexpr int PORTAL = 2;
  static constexpr int OUTSIDE = 1;
  static constexpr int INSIDE = 2;

  float closeSoundProof = 0.5f;
  float lowPassCutOffFrequency = 3000;
  float lowPassResonance = 1;
  int index = 0;
  bool isOpen = true;
  bool isShowLine = true;
  engine::Handle<engine::SceneObject> playerTransform;
  std::vector<AudioPortal*> portals;

  engine::SceneObject* m_transform() const { return &Owner(); }
  void Init(int i);
  bool inRoom(engine::Vector3 p) const;
  float getAudioRoomVolume(int protalIndex, int io) const;
  // Collects the portals among the children (also done on the first tick).
  void CollectPortals();

  void OnZoneEnter(engine::Collider& other) override;
  void OnZoneStay(engine::Collider&) override {}
  void OnZoneExit(engine::Collider& other) override;

 protected:
  void OnFirstTick() override;
};
