#pragma once
// DealEvents: the trading house's events. The manager raises the answers and pushes of the
// deal.msg family (after its lists have changed); the login road raises the answers of the
// host's price and diamond-number dialogs. The trading house, kongfu-soul and bag screens join
// them while they wait. They sit in the hub so that a screen of another feature can join them;
// the purchase's reward is read through the drop record of the net library.
//
// Main thread only.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Resets.h"

namespace drop::msg {
struct DropInfo;
}  // namespace drop::msg

class DealEvents {
 public:
  // A list reply was stored: the own sales, the joined auctions, the trade records, a page of
  // fixed-price or of auction-stage sales, the welfare sales, the joined welfare sales.
  static inline engine::Event<> OnGetMySellDeal{"DealEvents.OnGetMySellDeal"};
  static inline engine::Event<> OnGetMyAuctionDeal{"DealEvents.OnGetMyAuctionDeal"};
  static inline engine::Event<> OnGetMyDealRecord{"DealEvents.OnGetMyDealRecord"};
  static inline engine::Event<> OnGetNotAuctionDealList{"DealEvents.OnGetNotAuctionDealList"};
  static inline engine::Event<> OnGetAuctionDealList{"DealEvents.OnGetAuctionDealList"};
  static inline engine::Event<> OnGetSkyWelfareDealList{"DealEvents.OnGetSkyWelfareDealList"};
  static inline engine::Event<> OnGetMyAuctionSkyWelfareDeal{
      "DealEvents.OnGetMyAuctionSkyWelfareDeal"};
  // The results (deal.msg.DealResult) of taking an own sale down, joining and leaving an
  // auction; of a purchase with what it gave; of a conversion with the gold it gave.
  static inline engine::Event<int> OnOutawayer{"DealEvents.OnOutawayer"};
  static inline engine::Event<int> OnAuction{"DealEvents.OnAuction"};
  static inline engine::Event<int> OnCancelAuction{"DealEvents.OnCancelAuction"};
  static inline engine::Event<int, const drop::msg::DropInfo&> OnBuyDealer{
      "DealEvents.OnBuyDealer"};
  static inline engine::Event<int, int> OnConversionGold{"DealEvents.OnConversionGold"};
  // A sale left one of the player's lists (its deal id): a joined auction taken down by its
  // seller or gone, an own sale bought or gone, a welfare sale gone, a joined welfare sale gone.
  static inline engine::Event<std::int64_t> OnOutawayed{"DealEvents.OnOutawayed"};
  static inline engine::Event<std::int64_t> OnMyAuctionDisappear{"DealEvents.OnMyAuctionDisappear"};
  static inline engine::Event<std::int64_t> OnBuyDealed{"DealEvents.OnBuyDealed"};
  static inline engine::Event<std::int64_t> OnMySellDisappear{"DealEvents.OnMySellDisappear"};
  static inline engine::Event<std::int64_t> OnSkyWelfareDisappear{
      "DealEvents.OnSkyWelfareDisappear"};
  static inline engine::Event<std::int64_t> OnMySkyWelfareDisappear{
      "DealEvents.OnMySkyWelfareDisappear"};
  // The typed price (0 or more).
  static inline engine::Event<int> OnInputDealPriceEnd{"DealEvents.OnInputDealPriceEnd"};
  // The dialog was cancelled (or its text was not a price).
  static inline engine::Event<> OnCancelInputDealPrice{"DealEvents.OnCancelInputDealPrice"};
  // The typed number of diamonds (0 or more).
  static inline engine::Event<int> OnInputDiamondNumberEnd{"DealEvents.OnInputDiamondNumberEnd"};
  static inline engine::Event<> OnCancelInputDiamondNumber{"DealEvents.OnCancelInputDiamondNumber"};
  // The trading house's answer to a put-away (deal.msg.SPutaway result: 0 done, 3 too many on
  // sale, 6 too little silver, 7 not traded, 8 fewer held, 9 above the once limit, 10 the
  // jewelry piece traded too often).
  static inline engine::Event<int> OnPutaway{"DealEvents.OnPutaway"};

  static void Reset() {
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
};

inline const engine::Resets::Entry kDealEventsResetEntry{"DealEvents", engine::Resets::kApp,
                                                         &DealEvents::Reset};
