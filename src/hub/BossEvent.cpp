#include "hub/BossEvent.h"

engine::Event<int> BossEvent::OnFightBoss{"BossEvent.OnFightBoss"};
engine::Event<int, int> BossEvent::OnKillTime{"BossEvent.OnKillTime"};

void BossEvent::Reset() {
  OnFightBoss.Clear();
  OnKillTime.Clear();
}

const engine::Resets::Entry kBossEventResetEntry{"BossEvent", engine::Resets::kApp,
                                                 &BossEvent::Reset};
