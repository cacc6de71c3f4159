/*
 * Hands the buddy tower's message classes, requests and replies alike, to the message registry in
 * one call; a class added to the header has to join this list to be registered here.
 */
#include "features/buddies/BuddyTowerMsg.h"

#include "net/MessageRegistry.h"

namespace buddytower::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SBuddyTowers, CAddBattleBuddy, SAddBattleBuddy, CSelectPropAdd, SSelectPropAdd,
                  CCheckPropAdd, SCheckPropAdd, CBuddyHpReset, SBuddyHpReset,
                  CPreEnterBuddyTowerBattle, SPreEnterBuddyTowerBattle, CRealEnterBuddyTowerBattle,
                  CReFreshPropAdd, SReFreshPropAdd, CAgainReFreshPropAdd, SAgainReFreshPropAdd,
                  SBuddyTowerFloor, SAddBuddyTower, SUpdateBuddyTower, SBuffids, SHpReset>();
}

}  // namespace buddytower::msg
