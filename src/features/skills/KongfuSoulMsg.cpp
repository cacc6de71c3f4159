/*
 * Registers the thirteen kongfu soul messages, requests and server messages alike, in one call; a
 * new message type has to join this list to be registered here.
 */
#include "features/skills/KongfuSoulMsg.h"

#include "net/MessageRegistry.h"

namespace kongfusoul::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SKongfuSoul, SAddKongfuSoulInBag, CEquipKongfuSoul, SEquipKongfuSoul,
                  CResolveKongfuSoul, SResolveKongfuSoul, CWashKongfuSoul, SWashKongfuSoul,
                  CSaveKongfuSoul, SSaveKongfuSoul, SPutawayKongfuSoul, CUplevelKongfuSoul,
                  SUplevelKongfuSoul>();
}

}  // namespace kongfusoul::msg
