#pragma once
// BattleProvider: the battle's answers in the hub (hub::IBattle) that the field and its
// fighters give: building the fighters in the loaded battle scene, the field's ear, and the
// fighters that say a dialogue tree's lines in battle. The rest keeps the hub's defaults until
// the battle manager answers it.

#include "hub/IBattle.h"

namespace battle {

class BattleProvider : public hub::IBattle {
 public:
  void Init(engine::SceneObject* fighterGo) override;
  engine::SceneObject* Ear() override;
  // SelfSide (5): the white side's fighter in seat 1; OtherSide (6): the black side's.
  hub::Speaker* FindSpeaker(int speakerType, int id) override;

  static void Install();
};

}  // namespace battle
