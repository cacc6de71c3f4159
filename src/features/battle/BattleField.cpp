/*
 * Looks up the named parts of the battle scene and serves seats and music zones from the stored
 * handles. Each zone change turns both zones off before it turns one on, and sets mZonesSwitched,
 * which keeps OnFirstTick() from silencing music chosen before the first tick.
 */
#include "features/battle/BattleField.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace battle {

void BattleField::Bind() {
  engine::SceneObject& go = Owner();
  for (int i = 0; i < kSeats; ++i) {
    // Names count from 1 and the arrays from 0: index 0 holds "SelfSeats/1".
    const std::string n = std::to_string(i + 1);
    SelfSeats[i] = go.Find("SelfSeats/" + n);
    EnemySeats[i] = go.Find("EnemySeats/" + n);
    if (!SelfSeats[i] || !EnemySeats[i])
      engine::Log::Error("[BattleField.Bind]" + go.Name() + " lacks seat " + n);
  }
  SelfCenter = go.Find("SelfCenter");
  EnemyCenter = go.Find("EnemyCenter");
  FieldCenter = go.Find("FieldCenter");
  Ear = go.Find("Ear");
  SelfEscape = go.Find("SelfEscape");
  EnemyEscape = go.Find("EnemyEscape");
  AudioZoneBattle1 = go.Find("AudioZoneBattle1");
  AudioZoneBattle2 = go.Find("AudioZoneBattle2");
  CameraGo = go.Find("CameraGo");
}

engine::SceneObject* BattleField::Seat(bool self, int seat) const {
  // Keeps the index below within 0 to 3; seat 0 would otherwise read index -1.
  if (seat < 1 || seat > kSeats) return nullptr;
  return (self ? SelfSeats : EnemySeats)[seat - 1].Get();
}

void BattleField::disableAllAudioZones() {
  mZonesSwitched = true;
  for (engine::SceneObject* zone : {AudioZoneBattle1.Get(), AudioZoneBattle2.Get()})
    if (zone != nullptr) zone->SetActive(false);
}

void BattleField::ChangeToBattle1() {
  disableAllAudioZones();
  if (engine::SceneObject* zone = AudioZoneBattle1.Get()) zone->SetActive(true);
}

void BattleField::ChangeToBattle2() {
  disableAllAudioZones();
  if (engine::SceneObject* zone = AudioZoneBattle2.Get()) zone->SetActive(true);
}

}  // namespace battle
