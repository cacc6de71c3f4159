#pragma once
// IBattle: what the battle subsystem answers: whether a battle runs, building a battle in the
// loaded scene, its ear, and the formation in use.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"
#include "hub/Speaker.h"

class ActionController;

namespace engine {
class SceneObject;
}

namespace hub {

class IBattle {
 public:
  static constexpr const char* kProvider = "Battle";
  static constexpr const char* kAnsweredBy = "battle";
  virtual ~IBattle();  // defined in Hub.cpp, with the vtable and the defaults

  virtual bool InBattle() { return false; }
  virtual bool IsBattleFinished() { return false; }
  // A battle has just ended (the next map entry is not announced), and that battle's type.
  virtual bool JustAfterBattle() { return false; }
  virtual void SetJustAfterBattle(bool /*value*/) {}
  virtual int LastBattleType() { return 0; }
  // Tells the battle that its broadcast finished (raises the battle's finished event).
  virtual void BroadBattleFinished() { engine::NotAvailable("BattleMgr.BroadBattleFinished"); }
  // Builds the battle in the loaded scene and opens its panel.
  virtual void Init(engine::SceneObject* /*fighterGo*/) { engine::NotAvailable("BattleMgr.Init"); }
  // The battle's scene could not be entered (a missing row, a map or model that did not load):
  // the battle gives the player the way back.
  virtual void EnterFailed(int /*battleCfgId*/) { engine::NotAvailable("BattleMgr.EnterFailed"); }
  // The battle field's ear object, or null.
  virtual engine::SceneObject* Ear() { return nullptr; }
  // Switches the battle's camera on or off (acts only during a battle).
  virtual void EnableCamera(bool /*enable*/) {}
  // The type (battle::msg::BattleType) of the running or last ended battle (0: none).
  virtual int BattleType() { return 0; }
  // The first formation in use (0: none).
  virtual int CurrentZhenFaId() { return 0; }
  // Who says a dialogue tree's sound in battle: speakerType is cfg::LogicTreeSpeakerType
  // SelfSide or OtherSide (the fighter in seat 1 of the white or black side); id is unused.
  // Null when that seat holds no fighter.
  virtual Speaker* FindSpeaker(int /*speakerType*/, int /*id*/) { return nullptr; }
  // The battle playback's action controller (ProjectUtils::GetActionController), or null.
  virtual ActionController* GetActionController() { return nullptr; }
};

// The installed provider, or the defaults above.
IBattle& Battle();

}  // namespace hub
