/*
 * Enters the siege message types in the network registry with one call; the structs themselves,
 * with their ids and field lists, come from the header.
 */
#include "features/pvp/AttackMsg.h"

#include "net/MessageRegistry.h"

namespace attack::msg {

void Register(Net::MessageRegistry& registry) {
  // The types stand in ascending id order, 0x4c00000 to 0x4c00035, so a gap is easy to spot. The
  // list is kept by hand: a message struct added to the header is not registered here until it is
  // named too.
  registry.AddAll<
      SAttackinfo, SReAttackinfo, CMatching, SMatching, CRealMatching, SRealMatching,
      CCancelMatching, SCancelMatching, CCheckDurability, SCheckDurability, SPointChange,
      SHpPercentChange, SDurabilityChange, SAttackItemChange, SBuffItemChange, CCheckCamp,
      SCheckCamp, CAttackSurrender, SAttackSurrender, CRealSurrender, SRealSurrender,
      CSurrenderRequest, SSurrenderRequest, SMyTeamateSurrender, CAgreeSurrender, CChallenge,
      SChallenge, CExchangeItem, SExchangeItem, CCheckRepel, SCheckRepel, CRepel, SRepel, CDestory,
      SDestory, CMaintain, SMaintain, SGameOver, SAttackSpots, SAttackRemoveSpot, CAttackPickUpSpot,
      SAttackPickUpSpot, SAttackDeath, SAttackResurgence, SRepelAudio, SOtherSurrender, CAttackChat,
      SAttackChat, CAttackTeleportt, SAttackTimeOver, SAttackIsOpen, SBattlePointChange,
      CCheckContributionPoint, SCheckContributionPoint>();
}

}  // namespace attack::msg
