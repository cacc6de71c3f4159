/*
 * Enrolls the whole sworn message family with the registry in a single call; a message struct
 * missing from this template list is not added here, even though the header defines it.
 */
#include "features/relations/SwornMsg.h"

#include "net/MessageRegistry.h"

namespace sworn::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SSworns, CApplySworn, SApplySworn, SAcceptSworn, CIfAcceptSworn, SIfAcceptSworn,
                  SSwornResult, CRelieveSworn, SRelieveSworn, CUpgradeSwornLevel,
                  SUpgradeSwornLevel, SUpdateSwornLevel, CRefreshSwornSoul, SRefreshSwornSoul,
                  CSaveSwornSoul, SSaveSwornSoul, SChangeSwornSoul, CUpgradeSwornSoulCourage,
                  SUpgradeSwornSoulCourage>();
}

}  // namespace sworn::msg
