/*
 * Hands the hot spring's message classes, requests and answers alike, to a registry the caller
 * owns, in one call that keeps no state here.
 */
#include "features/activities/SpringMsg.h"

#include "net/MessageRegistry.h"

namespace spring::msg {

void Register(Net::MessageRegistry& registry) {
  // The list follows the type ids without a gap, from 0x3200000 to 0x320002A (0x2A is 42, so 43
  // classes), which makes a left-out one easy to spot. Plain records such as SpringInfo or
  // SpringPitInfo have no id and travel only inside messages, so they are not listed.
  registry.AddAll<
      SSprings, CSpringOpenPanel, SSpringOpenPanel, CSpringClosePanel, SSpringLeftPitNumChanged,
      CSpringDetail, SSpringDetail, CSpringDetailOut, SSpringOpen, SSpringClose, CEnterSpring,
      SEnterSpring, CLeaveSpring, SLeaveSpring, CSpringChallenge, SSpringChallenge,
      SSpringChallengeResult, SSpringBeChallengedResult, CSpringTalk, SSpringTalk,
      CSpringBattleTalk, SSpringBattleTalk, SEnterSpringOther, SLeaveSpringOther, CSpringCurReward,
      SSpringCurReward, SSpringsTime, CInviteInteraction, SInviteInteraction, SBeInvitedInteraction,
      CAcceptInteraction, SAcceptInteraction, SInteractionStop, CSpringPit, SSpringPit, CSpringAll,
      SSpringAll, SSpringChangeState, SAllSpringChangeState, SSpringSkyReward, SSpringAudio,
      CSpringInterRecord, SSpringInterRecord>();
}

}  // namespace spring::msg
