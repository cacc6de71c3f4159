/*
 * Defines the trading house's shared events and puts them on the reset list. Each event is a
 * single static object that raisers and listeners reach through the class, and its label repeats
 * its qualified name. Answers carry a result code, pushes about one sale carry its 64-bit deal id,
 * and list replies carry nothing, so a listener reads the stored list itself.
 */
#include "hub/DealEvents.h"

engine::Event<> DealEvents::OnGetMySellDeal{"DealEvents.OnGetMySellDeal"};
engine::Event<> DealEvents::OnGetMyAuctionDeal{"DealEvents.OnGetMyAuctionDeal"};
engine::Event<> DealEvents::OnGetMyDealRecord{"DealEvents.OnGetMyDealRecord"};
engine::Event<> DealEvents::OnGetNotAuctionDealList{"DealEvents.OnGetNotAuctionDealList"};
engine::Event<> DealEvents::OnGetAuctionDealList{"DealEvents.OnGetAuctionDealList"};
engine::Event<> DealEvents::OnGetSkyWelfareDealList{"DealEvents.OnGetSkyWelfareDealList"};
engine::Event<> DealEvents::OnGetMyAuctionSkyWelfareDeal{"DealEvents.OnGetMyAuctionSkyWelfareDeal"};
// An int here is the result of the player's own request; OnOutawayed below differs by one letter
// but carries a deal id.
engine::Event<int> DealEvents::OnOutawayer{"DealEvents.OnOutawayer"};
engine::Event<int> DealEvents::OnAuction{"DealEvents.OnAuction"};
engine::Event<int> DealEvents::OnCancelAuction{"DealEvents.OnCancelAuction"};
engine::Event<int, const drop::msg::DropInfo&> DealEvents::OnBuyDealer{"DealEvents.OnBuyDealer"};
// Result first, then the gold; both are ints, so a listener that swaps them still compiles.
engine::Event<int, int> DealEvents::OnConversionGold{"DealEvents.OnConversionGold"};
engine::Event<std::int64_t> DealEvents::OnOutawayed{"DealEvents.OnOutawayed"};
engine::Event<std::int64_t> DealEvents::OnMyAuctionDisappear{"DealEvents.OnMyAuctionDisappear"};
engine::Event<std::int64_t> DealEvents::OnBuyDealed{"DealEvents.OnBuyDealed"};
engine::Event<std::int64_t> DealEvents::OnMySellDisappear{"DealEvents.OnMySellDisappear"};
engine::Event<std::int64_t> DealEvents::OnSkyWelfareDisappear{"DealEvents.OnSkyWelfareDisappear"};
engine::Event<std::int64_t> DealEvents::OnMySkyWelfareDisappear{
    "DealEvents.OnMySkyWelfareDisappear"};
// A typed 0 arrives here as a price, so it cannot stand for a cancel; a waiting screen needs
// OnCancelInputDealPrice too.
engine::Event<int> DealEvents::OnInputDealPriceEnd{"DealEvents.OnInputDealPriceEnd"};
engine::Event<> DealEvents::OnCancelInputDealPrice{"DealEvents.OnCancelInputDealPrice"};
engine::Event<int> DealEvents::OnInputDiamondNumberEnd{"DealEvents.OnInputDiamondNumberEnd"};
engine::Event<> DealEvents::OnCancelInputDiamondNumber{"DealEvents.OnCancelInputDiamondNumber"};
engine::Event<int> DealEvents::OnPutaway{"DealEvents.OnPutaway"};

// The list is kept by hand: an event added above without a line here would be passed over by a
// reset.
void DealEvents::Reset() {
  OnGetMySellDeal.Clear();
  OnGetMyAuctionDeal.Clear();
  OnGetMyDealRecord.Clear();
  OnGetNotAuctionDealList.Clear();
  OnGetAuctionDealList.Clear();
  OnGetSkyWelfareDealList.Clear();
  OnGetMyAuctionSkyWelfareDeal.Clear();
  OnOutawayer.Clear();
  OnAuction.Clear();
  OnCancelAuction.Clear();
  OnBuyDealer.Clear();
  OnConversionGold.Clear();
  OnOutawayed.Clear();
  OnMyAuctionDisappear.Clear();
  OnBuyDealed.Clear();
  OnMySellDisappear.Clear();
  OnSkyWelfareDisappear.Clear();
  OnMySkyWelfareDisappear.Clear();
  OnInputDealPriceEnd.Clear();
  OnCancelInputDealPrice.Clear();
  OnInputDiamondNumberEnd.Clear();
  OnCancelInputDiamondNumber.Clear();
  OnPutaway.Clear();
}

const engine::Resets::Entry kDealEventsResetEntry{"DealEvents", engine::Resets::kApp,
                                                  &DealEvents::Reset};
