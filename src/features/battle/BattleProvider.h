#pragma once
// BattleProvider: the battle's answers in the hub (hub::IBattle) that the field, its fighters
// and the playback give: building the fighters in the loaded battle scene, the field's ear,
// the fighters that say a dialogue tree's lines in battle, and the playback's ActionController.
// The rest keeps the hub's defaults until the battle manager answers it.

#include "hub/IBattle.h"

namespace battle {

class BattleProvider : public hub::IBattle {
 public:
  void Init(engine::SceneObject* fighterGo) override;
  engine::SceneObject* Ear() override;
  // SelfSide (5): the white side's fighter in seat 1; OtherSide (6): the black side's.
  hub::Speaker* FindSpeaker(int speakerType, int id) override;
  ActionController* GetActionController() override;

  // Puts the provider in the hub and has the action controller added to the hidden object of
  // the scene controllers (now, or when that object is made).
  static void Install();
  // Adds the action controller to the hidden object of the scene controllers, once.
  static void AddController();
};

}  // namespace battle
