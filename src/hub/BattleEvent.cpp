/*
 * Holds the storage of the battle's events and clears them together. The events carry no battle
 * state of their own: whoever raises one passes the values as arguments, and handlers receive them
 * in the declared order. Reset() is entered in the engine's resets under kApp, so this class needs
 * no call from a battle feature to be cleared.
 */
#include "hub/BattleEvent.h"

engine::Event<> BattleEvent::OnRoundChanged{"BattleEvent.OnRoundChanged"};
engine::Event<> BattleEvent::OnSelectTrickStart{"BattleEvent.OnSelectTrickStart"};
engine::Event<> BattleEvent::OnSelectTrickFinished{"BattleEvent.OnSelectTrickFinished"};
engine::Event<std::int64_t, int, int, int> BattleEvent::OnHpChanged{"BattleEvent.OnHpChanged"};
// The four property events share one argument order: a fall from 150 to 120 is raised as (id, 120,
// -30).
engine::Event<std::int64_t, int, int> BattleEvent::OnPhysicalAtkChanged{
    "BattleEvent.OnPhysicalAtkChanged"};
engine::Event<std::int64_t, int, int> BattleEvent::OnMagicAtkChanged{
    "BattleEvent.OnMagicAtkChanged"};
engine::Event<std::int64_t, int, int> BattleEvent::OnPhysicalDefChanged{
    "BattleEvent.OnPhysicalDefChanged"};
engine::Event<std::int64_t, int, int> BattleEvent::OnMagicDefChanged{
    "BattleEvent.OnMagicDefChanged"};
engine::Event<std::int64_t> BattleEvent::OnAddBuff{"BattleEvent.OnAddBuff"};
engine::Event<std::int64_t> BattleEvent::OnRemoveBuff{"BattleEvent.OnRemoveBuff"};
engine::Event<std::int64_t> BattleEvent::OnDie{"BattleEvent.OnDie"};
engine::Event<std::int64_t> BattleEvent::OnFighterLogin{"BattleEvent.OnFighterLogin"};
engine::Event<std::int64_t> BattleEvent::OnFighterLogoff{"BattleEvent.OnFighterLogoff"};
engine::Event<std::int64_t> BattleEvent::OnSummon{"BattleEvent.OnSummon"};
engine::Event<std::int64_t> BattleEvent::OnFlee{"BattleEvent.OnFlee"};
engine::Event<> BattleEvent::OnBroadBattleFinished{"BattleEvent.OnBroadBattleFinished"};
engine::Event<> BattleEvent::OnAFKChanged{"BattleEvent.OnAFKChanged"};
engine::Event<> BattleEvent::OnAutoChanged{"BattleEvent.OnAutoChanged"};
engine::Event<> BattleEvent::OnBattleStart{"BattleEvent.OnBattleStart"};
engine::Event<int> BattleEvent::OnGain{"BattleEvent.OnGain"};

// Lists every event defined above. A new one needs its own line here, or its handlers would
// outlive the reset.
void BattleEvent::Reset() {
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

// Defined after the events, so within this file they are constructed before the entry that points
// to Reset().
const engine::Resets::Entry kBattleEventResetEntry{"BattleEvent", engine::Resets::kApp,
                                                   &BattleEvent::Reset};
