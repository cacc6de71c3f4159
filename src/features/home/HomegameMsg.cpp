/*
 * Registers the escape game's and the jail's message types, listed in rising id order from
 * 0x3d00000 to 0x3d00006.
 */
#include "features/home/HomegameMsg.h"

#include "net/MessageRegistry.h"

namespace homegame::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SEnterHomegame, SStartHomegame, SPosId, CGameResult, SGameResult, CCostGold,
                  CLeaveJail>();
}

}  // namespace homegame::msg
