#pragma once
// BossFight: what the world bosses and the task bosses share in a fight: which boss stands at
// which spot, the end of each boss's kill cool-down, the checks of a fight request and of a
// cool-down's buy-off, and the cool-down panel a fight opens while the cool-down runs. Each
// boss model holds one and keeps only what its bosses do differently (its tables, messages,
// level window and events).
//
// Time: "now" is the real time since start-up in seconds; a cool-down reported as seconds left
// ends at now + left, and one bought off ends at 0. A fight goes through when the whole seconds
// left (BossCDParam::SecondsLeft) are below 1.
//
// The log lines and the refusals spoken name the owning model and its request
// ("[BossMgr.FightBoss]..."). Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "hub/BossCDParam.h"

namespace shell {

class BossFight {
 public:
  // The text spoken when no boss stands at the spot of a fight request (strings table id).
  static constexpr int TTS_NOT_IN_SPOT = 5426;

  struct Kind {
    const char* owner;         // the owning model, as its log lines name it ("BossMgr")
    const char* fight;         // its fight request ("FightBoss")
    std::int32_t spotType;     // the spot type its bosses stand at (cfg::SpotType)
    const char* spotTypeName;  // that type's name in the log lines ("Boss")
    BossCDParam::BossType cdType;
  };

  explicit BossFight(const Kind& kind) : kind_(kind) {}

  static double Now();

  // --- Spots: spot cfg id to the boss cfg id standing there ---------------------------------
  std::map<int, int>& Spots() { return spots_; }
  const std::map<int, int>& Spots() const { return spots_; }
  // The boss standing at the spot, 0 when none.
  int BossAtSpot(int spotCfgId) const;
  // Takes the spot out of the world and out of the spot map.
  void LeaveSpot(int spotCfgId);
  // Puts the mapped spots of the map just entered into the world again.
  void OnEnterMap(int mapCfgId) const;

  // --- Kill cool-downs: boss cfg id to the end ----------------------------------------------
  // The stored end (0 after a purchase, and for a boss never reported).
  double CdEnd(int bossCfgId) const;
  void SetCdLeft(int bossCfgId, double secondsLeft) { cdEnds_[bossCfgId] = Now() + secondsLeft; }
  void SetBoughtOff(int bossCfgId) { cdEnds_[bossCfgId] = 0; }
  void ClearCds() { cdEnds_.clear(); }

  // --- The fight request --------------------------------------------------------------------
  // The spot has a row of the kind's spot type; otherwise the reason is logged.
  bool IsFightSpot(int spotCfgId) const;
  // No boss stands at the spot: says so; false.
  bool NoBossHere() const;
  // The boss passed its model's checks: when its cool-down is over `send` goes out and true;
  // otherwise the cool-down panel opens with the whole seconds left and false.
  bool SendOrWait(int bossCfgId, const std::function<void()>& send) const;
  // A fight refused for a running cool-down: logged, and the end of the boss at the spot (when
  // one stands there) moved to now + `leftCDTime`.
  void OnHaveCD(std::optional<int> bossCfgId, int leftCDTime);

  // --- The buy-off --------------------------------------------------------------------------
  // After its model found the boss's row and record: the cool-down still runs and the role's
  // gold covers the price; each refusal is logged.
  bool MayBuyOff(int bossCfgId, bool enoughGold) const;

  // Speaks a text at normal priority for a request or answer of the owning model (logged when
  // there is no speech).
  void Speak(const std::string& text, const char* method) const;
  // Logs "[owner.method]what" followed by the id.
  void Error(const char* method, const std::string& what, int id) const;

 private:
  Kind kind_;
  std::map<int, int> spots_;
  std::map<int, double> cdEnds_;
};

}  // namespace shell
