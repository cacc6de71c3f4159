/*
 * Enters the console command and the game-master check messages in the registry.
 */
#include "net/GmMsg.h"

#include "net/MessageRegistry.h"

namespace gm::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CGMCommand, CCheckIsGm, SUserIsGm>();
}

}  // namespace gm::msg
