/*
 * Hands the dream mode's message types to the network registry, so that incoming and outgoing
 * messages can be matched by type id.
 */
#include "features/challenges/DreamModeMsg.h"

#include "net/MessageRegistry.h"

namespace dream::msg {

void RegisterDreamMode(Net::MessageRegistry& registry) {
  // Plain records such as CardInfo are absent because they have no id and travel as fields of a
  // message, here SCards.
  registry.AddAll<
      SDreams, SDreamTimes, SDreamHpPercent, SDreamProp, SDreamSpeProp, SDreamShopItem, SDreamCoin,
      SZhouGongs, CZhougongUpLevel, SZhougongUpLevel, SCards, CCardLevel, SCardLevel, CStartDream,
      SStartDream, SLevelChange, CAgainFresh, SAgainFresh, CSelectFresh, SSelectFresh, CBuyWarItem,
      SBuyWarItem, CNewFloor, SNewFloor, SDreamSpots, SAddDreamSpot, SRemoveDreamSpot,
      CDreamBattelOrRandom, CSelectPlot, SSelectPlot, SPropertyChange, SDreamDie, CDreamResurgence,
      SDreamResurgence, CLeaveDream, SLeaveDream, CDreamEnd, SDreamGameover, SDreamAchieves,
      CDreamAchieveGetReward, SDreamAchieveGetReward, SAddDreamAchieveCanReward, STipDrop>();
}

}  // namespace dream::msg
