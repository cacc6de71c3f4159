/*
 * Enters the twelve message classes of boss.msg in the given registry, in one call for the whole
 * family.
 */
#include "features/challenges/BossMsg.h"

#include "net/MessageRegistry.h"

namespace boss::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SBoss, SBossOpen, SBossClose, SBossDie, CFightBoss, SFightBoss, SBossDayChanged,
                  CBossMyRank, SBossMyRank, SBossLeftCDTime, CBossKillCDTime, SBossKillCDTime>();
}

}  // namespace boss::msg
