/*
 * Adds the seven achievement messages, requests and answers alike, to the registry in one call.
 */
#include "features/growth/AchieveMsg.h"

#include "net/MessageRegistry.h"

namespace achieve::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SAchieves, SAchieveProgressChanged, SAchieveFinished, SAddAchieve, SRemoveAchieve,
                  CAchieveGetReward, SAchieveGetReward>();
}

}  // namespace achieve::msg
