/*
 * Hands the jewelry message family, requests and replies alike, to the message registry in one
 * call, listed in the order of their type ids; a message type added to JewelryMsg.h has to be
 * named here too.
 */
#include "features/bag/JewelryMsg.h"

#include "net/MessageRegistry.h"

namespace jewelry::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SJewelrys, SAddJewelry, SReduceJewelry, COneWear, SOneWear, CChangeJewelry,
                  SChangeJewelry, CUnequipJewelry, SUnequipJewelry, SChangeEquipedJewelry,
                  CUpLevelJewelry, SUpLevelJewelry, CResolveJewelry, SResolveJewelry, CJewelryForge,
                  SJewelryForge, CEnterJewelryForge, SEnterJewelryForge, CLeaveJewelryForge,
                  SLeaveJewelryForge, CEnterIntensityJewelry, SEnterIntensityJewelry,
                  CLeaveIntensityJewelry, SLeaveIntensityJewelry, CIntensifyJewelry,
                  SIntensifyJewelry, SJewelryTaskFinish>();
}

}  // namespace jewelry::msg
