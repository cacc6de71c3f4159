/*
 * Hands the mount, equipment and feeding-trough message types, requests and replies alike, to the
 * registry the caller passes in.
 */
#include "features/mounts/MountMsg.h"

#include "net/MessageRegistry.h"

namespace mount::msg {

// Nested records such as MountInfo are not listed: they have no type id and travel as fields of
// these messages.
void Register(Net::MessageRegistry& registry) {
  // Listed by type id, 0x5400000 to 0x540002a without a gap, 43 types; a message added to the
  // header needs its own entry here.
  registry.AddAll<
      SRidingMount, CGetMount, SGetMount, CRideOrDown, SRideOrDown, CMountUpLevel, SMountUpLevel,
      SMountEquipInfo, CMountEquipUpLevel, SMountEquipUpLevel, CMountEquipXiLian, SMountEquipXiLian,
      CMountEquipXiLianConfirm, SMountEquipXiLianConfirm, CMountEquipDecompose,
      SMountEquipDecompose, CMountEquipWears, SMountEquipWears, CMountEquipUnload,
      SMountEquipUnload, CGetMountEquip, SGetMountEquip, CGetFeedingTroughList,
      SGetFeedingTroughList, COpenFeedingTrough, SOpenFeedingTrough, CMountFeed, SMountFeed,
      CMountRecall, SMountRecall, CMountDrive, SMountDrive, CGetDineFreeloadList,
      SGetDineFreeloadList, CDineFreeload, SDineFreeload, CInteractionRecording,
      SInteractionRecording, CMountInteractionReceiveReward, SMountInteractionReceiveReward,
      SRefreshMount, CMountCorralProtection, SMountCorralProtection>();
}

}  // namespace mount::msg
