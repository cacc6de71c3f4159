#pragma once
// IPvp: what the ranked player-versus-player modes and the world challenges answer: the siege
// battle's maps and state, the faction fight's map and panel.

#include <string>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IPvp {
 public:
  static constexpr const char* kProvider = "Pvp";
  static constexpr const char* kAnsweredBy = "pvp";
  virtual ~IPvp() = default;

  // The siege battle's contest maps contain the map.
  virtual bool IsAttackMap(int /*mapCfgId*/) { return false; }
  // Tells the siege battle that its teleport begins or ends.
  virtual void AttackTeleport(bool /*begin*/) {}
  // The role is dead in the siege battle.
  virtual bool AttackDeath() {
    engine::NotAvailable("AttackMgr.Death");
    return false;
  }
  // The role's camp in the siege battle (0 or 1).
  virtual int AttackCamp() {
    engine::NotAvailable("AttackMgr.Camp");
    return 0;
  }
  // Picks up the battleground item of a spot for the role's camp and room; false when nothing
  // was asked.
  virtual bool AttackPickUpSpot(int /*spotCfgId*/) {
    engine::NotAvailable("AttackMgr.AttackPickUpSpot");
    return false;
  }
  // The current map is the faction fight's battle map and its panel is not showing; and the
  // opening of that panel.
  virtual bool OnFactionFightMapWithoutPanel() {
    engine::NotAvailable("FactionFightManager.battleMapCfgId");
    return false;
  }
  virtual void ShowFactionFightPanel() { engine::NotAvailable("FactionFightPanel.Show"); }
  // The faction fight's battle map (0: unknown); whether the role's faction takes part, and
  // whether the fight is in a preparation stage.
  virtual int FactionFightBattleMapCfgId() { return 0; }
  virtual bool MyFactionInFight() { return false; }
  virtual bool FactionFightIsPrepare() { return false; }
  // The opponent faction of this stage: its id (0: none in this stage, below 0: unknown) and
  // its spoken name.
  virtual int OpponentFactionId() { return -1; }
  virtual std::string OpponentFactionName() { return {}; }
  // The spoken fight level and stage of the present stage, as the stage announcement says them.
  virtual std::string FightLevelAndStageSpoken() { return {}; }
  // The opponent team list of the faction fight is not empty.
  virtual bool HasOpponentTeams() { return false; }
  // The role has passed the last floor of the new tower.
  virtual bool IsNewTowerMaxFloor() { return false; }
};

// The installed provider, or the defaults above.
inline IPvp& Pvp() {
  return Hub::Get<IPvp>();
}

}  // namespace hub
