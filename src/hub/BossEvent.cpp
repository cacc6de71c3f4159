/*
 * Defines the boss events and their common reset. Their arguments are all plain ints, so a swapped
 * order would compile unnoticed.
 */
#include "hub/BossEvent.h"

engine::Event<int> BossEvent::OnFightBoss{"BossEvent.OnFightBoss"};
engine::Event<int, int> BossEvent::OnKillTime{"BossEvent.OnKillTime"};
engine::Event<int, int, int> BossEvent::OnMyRank{"BossEvent.OnMyRank"};

void BossEvent::Reset() {
  OnFightBoss.Clear();
  OnKillTime.Clear();
  OnMyRank.Clear();
}

const engine::Resets::Entry kBossEventResetEntry{"BossEvent", engine::Resets::kApp,
                                                 &BossEvent::Reset};
