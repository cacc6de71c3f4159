/*
 * Adds the twelve mask message types to the registry in one call; MaskState and MaskInfo are not
 * messages and stay out.
 */
#include "features/masks/MaskMsg.h"

#include "net/MessageRegistry.h"

namespace mask::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SMaskInfos, SMaskInfo, CActivateOrAdd, SActivateOrAdd, CEquipMask, SEquipMask,
                  CRealquipMask, SRealquipMask, CUnEquipMask, SUnEquipMask, CCheckMaskLeftTime,
                  SCheckMaskLeftTime>();
}

}  // namespace mask::msg
