/*
 * Adds the twelve message types of the training family to the registry handed in, in ascending
 * order of type id.
 */
#include "features/world_menus/MineMsg.h"

#include "net/MessageRegistry.h"

namespace mine::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CBattleFinishedForMine, STrain, STrainTimeOut, CTrainGoOut, STrainGoOut,
                  STrainKickOut, CBuyTrainTime, SBuyTrainTime, CStartTrain, SStartTrain,
                  CTrainPause, CTrainResume>();
}

}  // namespace mine::msg
