/*
 * Registers the task-boss messages of both directions in one call; the records nested inside them
 * are not listed, being no messages themselves.
 */
#include "features/tasks/TaskBossMsg.h"

#include "net/MessageRegistry.h"

namespace taskboss::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<STaskBoss, STaskBossShow, STaskBossDie, CFightTaskBoss, SFightTaskBoss,
                  STaskBossLeftCDTime, CTaskBossKillCDTime, STaskBossKillCDTime, STaskBossActivity,
                  STaskBossActivityOpen, STaskBossActivityClose, CTaskBossFinishTimes,
                  STaskBossFinishTimes>();
}

}  // namespace taskboss::msg
