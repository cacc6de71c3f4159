#pragma once
// BattleField: the field component of a battle map's scene: the four seats of each side, the
// centres, the listener's ear, the escape points, the two audio zones that carry the battle's
// music (at most one active) and the camera's object.
//
// The seats are laid out from the player's point of view: the side the player fights on always
// takes SelfSeats, white or black.
//
// A scene file names the field by an object called "BattleField" whose children carry the
// parts (Bind); a zone or point the scene does not set is skipped by every operation.
//
// Main thread only.

#include <array>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace battle {

class BattleField : public engine::Component {
 public:
  static constexpr const char* kObjectName = "BattleField";
  static constexpr int kSeats = 4;

  std::array<engine::Handle<engine::SceneObject>, kSeats> SelfSeats;
  std::array<engine::Handle<engine::SceneObject>, kSeats> EnemySeats;
  engine::Handle<engine::SceneObject> SelfCenter, EnemyCenter, FieldCenter;
  engine::Handle<engine::SceneObject> Ear;
  engine::Handle<engine::SceneObject> SelfEscape, EnemyEscape;
  engine::Handle<engine::SceneObject> AudioZoneBattle1, AudioZoneBattle2;
  engine::Handle<engine::SceneObject> CameraGo;

  // Fills the fields from fieldGo's children: "SelfSeats/1".."SelfSeats/4",
  // "EnemySeats/1".."EnemySeats/4", "SelfCenter", "EnemyCenter", "FieldCenter", "Ear",
  // "SelfEscape", "EnemyEscape", "AudioZoneBattle1", "AudioZoneBattle2", "CameraGo". A missing
  // seat is logged.
  void Bind();

  // The seat object of a side (self: the player's side), seat 1 to 4; null outside.
  engine::SceneObject* Seat(bool self, int seat) const;

  void disableAllAudioZones();
  void ChangeToBattle1();
  void ChangeToBattle2();
  void Disable() { disableAllAudioZones(); }

 protected:
  // The zones start silent, unless the battle has switched them already (a battle joined
  // after its opening plays its music from the moment the scene is built).
  void OnFirstTick() override {
    if (!mZonesSwitched) disableAllAudioZones();
  }

 private:
  bool mZonesSwitched = false;
};

}  // namespace battle
