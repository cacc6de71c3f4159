/*
 * Adds the twelve activity.msg types, requests and replies alike, to the registry in one call; a
 * message struct new to the family must be added to this list too.
 */
#include "features/activities/ActivityMsg.h"

#include "net/MessageRegistry.h"

namespace activity::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CGetActivityTreasureHunt, SGetActivityTreasureHunt, CTreasureHuntDraw,
                  STreasureHuntDraw, CGetTreasureHuntRank, SGetTreasureHuntRank, CGetActivityInvite,
                  SGetActivityInvite, CGetActivityInviteInfo, SGetActivityInviteInfo,
                  CActivityInviteReceiveReward, SActivityInviteReceiveReward>();
}

}  // namespace activity::msg
