/*
 * Enters the nine guide messages, of both directions, in the message registry it is given.
 */
#include "features/tasks/GuideMsg.h"

#include "net/MessageRegistry.h"

namespace guide::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SGuides, SStartGuide, CFinishGuide, SFinishGuide, SFunctions, SOpenFunction,
                  SCloseFunction, SMyMenPaiLevel, SMenPaiLevel>();
}

}  // namespace guide::msg
