/*
 * Hands the whole grab message family to the registry in one call; a message class added to the
 * header must join this list as well.
 */
#include "features/challenges/GrabMsg.h"

#include "net/MessageRegistry.h"

namespace grab::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SOpenGrab, SCloseGrab, CFightGrabSpot, SFightGrabSpot, SGrab, SGrabSpotStartFight,
                  SGrabSpotFinishFight, SRemoveGrabSpot, SGrabSpotNumChanged, CAskForGrabFightInfo,
                  SAskForGrabFightInfo, SGrabRewardTimesChanged, CEnterGrabMap, SEnterGrabMap,
                  CLeaveGrabMap, SLeaveGrabMap, SGrabRewardTimes>();
}

}  // namespace grab::msg
