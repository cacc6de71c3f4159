#pragma once
// BattleEvent: the battle's events. The battle panel, the playback actions and other features
// follow a battle through them; they sit in the hub, below every feature, so that features meet
// here without including one another.
//
// Main thread only.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Resets.h"

class BattleEvent {
 public:
  // A round began.
  static inline engine::Event<> OnRoundChanged{"BattleEvent.OnRoundChanged"};
  // The player's choosing turn began / ended (cast, time out, automatic fighting).
  static inline engine::Event<> OnSelectTrickStart{"BattleEvent.OnSelectTrickStart"};
  static inline engine::Event<> OnSelectTrickFinished{"BattleEvent.OnSelectTrickFinished"};
  // A health change is played: (fighter id, hp, delta, hit).
  static inline engine::Event<std::int64_t, int, int, int> OnHpChanged{"BattleEvent.OnHpChanged"};
  // A property change is applied: (fighter id, new value, delta).
  static inline engine::Event<std::int64_t, int, int> OnPhysicalAtkChanged{
      "BattleEvent.OnPhysicalAtkChanged"};
  static inline engine::Event<std::int64_t, int, int> OnMagicAtkChanged{
      "BattleEvent.OnMagicAtkChanged"};
  static inline engine::Event<std::int64_t, int, int> OnPhysicalDefChanged{
      "BattleEvent.OnPhysicalDefChanged"};
  static inline engine::Event<std::int64_t, int, int> OnMagicDefChanged{
      "BattleEvent.OnMagicDefChanged"};
  // A buff is applied or removed: (fighter id).
  static inline engine::Event<std::int64_t> OnAddBuff{"BattleEvent.OnAddBuff"};
  static inline engine::Event<std::int64_t> OnRemoveBuff{"BattleEvent.OnRemoveBuff"};
  // A death is played: (fighter id).
  static inline engine::Event<std::int64_t> OnDie{"BattleEvent.OnDie"};
  // A fighter's player came back online / went offline: (fighter id).
  static inline engine::Event<std::int64_t> OnFighterLogin{"BattleEvent.OnFighterLogin"};
  static inline engine::Event<std::int64_t> OnFighterLogoff{"BattleEvent.OnFighterLogoff"};
  // A summoned fighter enters: (fighter id).
  static inline engine::Event<std::int64_t> OnSummon{"BattleEvent.OnSummon"};
  // A flight is played: (fighter id).
  static inline engine::Event<std::int64_t> OnFlee{"BattleEvent.OnFlee"};
  // The role is back on its map after a finished battle.
  static inline engine::Event<> OnBroadBattleFinished{"BattleEvent.OnBroadBattleFinished"};
  // The away mark or the automatic fighting changed.
  static inline engine::Event<> OnAFKChanged{"BattleEvent.OnAFKChanged"};
  static inline engine::Event<> OnAutoChanged{"BattleEvent.OnAutoChanged"};
  // The battle's introduction has been spoken.
  static inline engine::Event<> OnBattleStart{"BattleEvent.OnBattleStart"};
  // The server ranked the player's shout: (gain rank).
  static inline engine::Event<int> OnGain{"BattleEvent.OnGain"};

  static void Reset() {
    OnRoundChanged.Clear();
    OnSelectTrickStart.Clear();
    OnSelectTrickFinished.Clear();
    OnHpChanged.Clear();
    OnPhysicalAtkChanged.Clear();
    OnMagicAtkChanged.Clear();
    OnPhysicalDefChanged.Clear();
    OnMagicDefChanged.Clear();
    OnAddBuff.Clear();
    OnRemoveBuff.Clear();
    OnDie.Clear();
    OnFighterLogin.Clear();
    OnFighterLogoff.Clear();
    OnSummon.Clear();
    OnFlee.Clear();
    OnBroadBattleFinished.Clear();
    OnAFKChanged.Clear();
    OnAutoChanged.Clear();
    OnBattleStart.Clear();
    OnGain.Clear();
  }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kBattleEventResetEntry{"BattleEvent", engine::Resets::kApp,
                                                          &BattleEvent::Reset};
