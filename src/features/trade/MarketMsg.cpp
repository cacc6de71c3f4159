/*
 * Hands the market's message types, client requests and server messages alike, to the registry the
 * caller passes; a new type must join the list.
 */
#include "features/trade/MarketMsg.h"

#include "net/MessageRegistry.h"

namespace market::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CEnterMarket, SEnterMarket, CLeaveMarket, SLeaveMarket, CEnterMarketMap,
                  SEnterMarketMap, CLeaveMarketMap, SLeaveMarketMap, SMarketChanged, CMarketBuy,
                  SMarketBuy, CMarketSell, SMarketSell, SMarketOpened, SMarketClosed,
                  SMarketDayChanged>();
}

}  // namespace market::msg
