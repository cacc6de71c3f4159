/*
 * Hands all eight recall message structs, requests and answers alike, to the message registry in
 * one call.
 */
#include "features/activities/RecallMsg.h"

#include "net/MessageRegistry.h"

namespace recall::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SRecall, CStartRecall, SStartRecall, CReadyForRecallBattle, SReadyForRecallBattle,
                  SRecallTimesChanged, SRecallOpened, SRecallCrushed>();
}

}  // namespace recall::msg
