/*
 * Adds the ladder's thirteen message classes, requests and replies alike, to the given registry in
 * one call, in type id order.
 */
#include "net/LadderMsg.h"

#include "net/MessageRegistry.h"

namespace ladder::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CLadderRank, SLadderRank, CSearchOpponents, SSearchOpponents, CBeginLadderBattle,
                  SBeginLadderBattle, CEndLadderBattle, SEndLadderBattle, SLadderTimesChange,
                  CLadderMy, SLadderMy, CLadderRewardList, SLadderRewardList>();
}

}  // namespace ladder::msg
