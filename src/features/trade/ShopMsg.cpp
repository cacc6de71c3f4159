/*
 * Hands the six shop message classes to the registry in one call.
 */
#include "features/trade/ShopMsg.h"

#include "net/MessageRegistry.h"

namespace shop::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SShop, CBuy, SBuy, SAddGoodToShop, SRemoveGoods, SChangeGoodsNum>();
}

}  // namespace shop::msg
