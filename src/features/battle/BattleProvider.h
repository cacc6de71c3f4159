#pragma once
// BattleProvider: the battle's answers in the hub (hub::IBattle): the battle manager's state
// (in battle, finished, just after a battle, the battle's type), building the battle in the
// loaded scene, leaving a finished battle once back on the map, the battle camera, the field's
// ear, the fighters that say a dialogue tree's lines in battle, and the playback's
// ActionController, and the formations' answers (the formation in use and its bonuses).

#include "hub/IBattle.h"

namespace battle {

class BattleProvider : public hub::IBattle {
 public:
  bool InBattle() override;
  bool IsBattleFinished() override;
  bool JustAfterBattle() override;
  void SetJustAfterBattle(bool value) override;
  int LastBattleType() override;
  int BattleType() override;
  // Leaves the battle (CBroadBattleFinished once) and raises BattleEvent::OnBroadBattleFinished.
  void BroadBattleFinished() override;
  void Init(engine::SceneObject* fighterGo) override;
  void EnterFailed(int battleCfgId) override;
  void EnableCamera(bool enable) override;
  engine::SceneObject* Ear() override;
  // SelfSide (5): the white side's fighter in seat 1; OtherSide (6): the black side's.
  hub::Speaker* FindSpeaker(int speakerType, int id) override;
  ActionController* GetActionController() override;
  int CurrentZhenFaId() override;

  // Puts the provider in the hub, registers the formations' bonuses as the role's bonus sources
  // ZhenFa (the buddies' percent bonus of the formation in use) and ZhenYan (the eyes' flat
  // bonus), and has the action controller added to the hidden object of the scene controllers
  // (now, or when that object is made).
  static void Install();
  // Adds the action controller to the hidden object of the scene controllers, once.
  static void AddController();
};

}  // namespace battle
