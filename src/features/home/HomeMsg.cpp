/*
 * Hands the home message types declared in the header to the message registry in a single call.
 */
#include "features/home/HomeMsg.h"

#include "net/MessageRegistry.h"

namespace home::msg {

void Register(Net::MessageRegistry& registry) {
  // The list is written by hand, so a message struct added to the header must be added here as
  // well or this call leaves it out. It follows the type ids, from SHome at 0x3a00000 to
  // SRemoveRoomDesignInfo at 0x3a0004d, which is why that last type stands apart from the other
  // design messages.
  registry.AddAll<
      SHome, CUpgradeMainRoom, SUpgradeMainRoom, CUpgradeMainRoomKillCD, SUpgradeMainRoomKillCD,
      CEnterMainRoom, SEnterMainRoom, CEnterRoom, SEnterRoom, CLeaveHome, SLeaveHome,
      CEquipRoomDesign, SEquipRoomDesign, CChangeRoomDesign, SChangeRoomDesign, CUpgradeRoom,
      SUpgradeRoom, CEquipDeco, SEquipDeco, CUnequipDeco, SUnequipDeco, CChangeDeco, SChangeDeco,
      CUpgradeDeco, SUpgradeDeco, SRoomDesignInfos, SAddRoomDesignInfo, SDeleteRoomDesignInfo,
      CIsMainRoomUpgradeComplete, SMainRoomUpgradeComplete, SUpdateHomeStoreInfo,
      SUpdateRoomStoreInfo, CStartRoomProduce, SStartRoomProduce, CRoomHarvest, SRoomHarvest,
      SRoomRiped, CRoomSetTrap, SRoomSetTrap, CRoomSteal, SRoomSteal, SGoToJail, SGoOutJail,
      CJailChat, SJailChat, CEnterRoomForSteal, SEnterRoomForSteal, CSetDefendBuddy,
      SSetDefendBuddy, CCancelDefendBuddy, SCancelDefendBuddy, CInteractionSelect,
      SInteractionSelect, CUpdateDecoEvent, SUpdateDecoEvent, CGetCanRobPlayers, SGetCanRobPlayers,
      CSetRobTarget, SSetRobTarget, CGetRobTargetRoomInfo, SGetRobTargetRoomInfo, CGiveUpRobTarget,
      SGiveUpRobTarget, CRobTarget, SRobTarget, SRobBattleResult, CGetCanStealPlayers,
      SGetCanStealPlayers, SHomeMap, SOtherRoomInfo, SProduceStateChange, SHomeRecord,
      SAddOperationRecord, SAddRobRecord, SAddStealRecord, CDecoAddition, SDecoAddition,
      SRemoveRoomDesignInfo>();
}

}  // namespace home::msg
