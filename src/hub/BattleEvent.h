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
  static engine::Event<> OnRoundChanged;
  // The player's choosing turn began / ended (cast, time out, automatic fighting).
  static engine::Event<> OnSelectTrickStart;
  static engine::Event<> OnSelectTrickFinished;
  // A health change is played: (fighter id, hp, delta, hit).
  static engine::Event<std::int64_t, int, int, int> OnHpChanged;
  // A property change is applied: (fighter id, new value, delta).
  static engine::Event<std::int64_t, int, int> OnPhysicalAtkChanged;
  static engine::Event<std::int64_t, int, int> OnMagicAtkChanged;
  static engine::Event<std::int64_t, int, int> OnPhysicalDefChanged;
  static engine::Event<std::int64_t, int, int> OnMagicDefChanged;
  // A buff is applied or removed: (fighter id).
  static engine::Event<std::int64_t> OnAddBuff;
  static engine::Event<std::int64_t> OnRemoveBuff;
  // A death is played: (fighter id).
  static engine::Event<std::int64_t> OnDie;
  // A fighter's player came back online / went offline: (fighter id).
  static engine::Event<std::int64_t> OnFighterLogin;
  static engine::Event<std::int64_t> OnFighterLogoff;
  // A summoned fighter enters: (fighter id).
  static engine::Event<std::int64_t> OnSummon;
  // A flight is played: (fighter id).
  static engine::Event<std::int64_t> OnFlee;
  // The role is back on its map after a finished battle.
  static engine::Event<> OnBroadBattleFinished;
  // The away mark or the automatic fighting changed.
  static engine::Event<> OnAFKChanged;
  static engine::Event<> OnAutoChanged;
  // The battle's introduction has been spoken.
  static engine::Event<> OnBattleStart;
  // The server ranked the player's shout: (gain rank).
  static engine::Event<int> OnGain;

  static void Reset();
};
