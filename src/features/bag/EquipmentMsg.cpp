/*
 * Makes the whole equipment message family known to the network registry in one call, requests and
 * answers alike; a message type added to the header has to be added to this list too.
 */
#include "features/bag/EquipmentMsg.h"

#include "net/MessageRegistry.h"

namespace equipment::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SEquipments, SGems, SGemChanged, SAddEquipment, CWearEquipment, SWearEquipment,
                  CSellEquipment, SSellEquipment, CSellAllEquipmentInBag, SSellAllEquipmentInBag,
                  CUpgradeEquipment, SUpgradeEquipment, CEmbedGem, SEmbedGem,
                  CEnterUpgradeEquipment, SEnterUpgradeEquipment, CLeaveUpgradeEquipment,
                  SLeaveUpgradeEquipment, CAutoChangeEquipment, SAutoChangeEquipment>();
}

}  // namespace equipment::msg
