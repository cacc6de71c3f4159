/*
 * Enters the messages of both directions in one call; LivingInfo is left out because it only
 * travels inside them.
 */
#include "features/skills/LivingMsg.h"

#include "net/MessageRegistry.h"

namespace living::msg {

void Register(Net::MessageRegistry& registry) {
  registry
      .AddAll<SLiving, CLearnLiving, SLearnLiving, CUpgradeLiving, SUpgradeLiving, CLivingProduce,
              SLivingProduce, SLivingBuddyLevelChanged, SLivingSoulLevelChanged>();
}

}  // namespace living::msg
