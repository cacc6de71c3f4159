/*
 * Enters the ten wishing-well message types, five requests and their five answers, in the message
 * registry with one call.
 */
#include "features/minigames/wishingwell/WishingWellMsg.h"

#include "net/MessageRegistry.h"

namespace wishingwell::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CWishingWellChouQu, SWishingWellChouQu, CSilverWishingWellRecord,
                  SSilverWishingWellRecord, CGoldWishingWellRecord, SGoldWishingWellRecord,
                  CGoldPond, SGoldPond, CSilverPond, SSilverPond>();
}

}  // namespace wishingwell::msg
