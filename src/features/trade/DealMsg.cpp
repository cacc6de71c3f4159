/*
 * Hands the trading house's message classes, requests and replies alike, to the registry in a
 * single call.
 */
#include "features/trade/DealMsg.h"

#include "net/MessageRegistry.h"

namespace deal::msg {

void Register(Net::MessageRegistry& registry) {
  // The classes stand in the order of their type ids, from 0x3700000 to 0x370001F, so a gap is
  // easy to spot against the header.
  registry
      .AddAll<CGetMySellDeal, SGetMySellDeal, CGetMyAuctionDeal, SGetMyAuctionDeal,
              CGetMyDealRecord, SGetMyDealRecord, COutaway, SOutawayer, SOutawayed, CPutaway,
              SPutaway, CAuction, SAuction, CCancelAuction, SCancelAuction, CDealBuy, SDealBuyer,
              SDealBuyed, CConversionGold, SConversionGold, SAuctionDisappear, SSellDisappear,
              CNotAuctionDealList, SNotAuctionDealList, CAuctionDealList, SAuctionDealList,
              SSkyWelfareDisappear, CSkyWelfareDealList, SSkyWelfareDealList,
              CGetMyAuctionSkyWelfareDeal, SGetMyAuctionSkyWelfareDeal, SMySkyWelfareDisappear>();
}

}  // namespace deal::msg
