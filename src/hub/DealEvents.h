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
  static engine::Event<> OnGetMySellDeal;
  static engine::Event<> OnGetMyAuctionDeal;
  static engine::Event<> OnGetMyDealRecord;
  static engine::Event<> OnGetNotAuctionDealList;
  static engine::Event<> OnGetAuctionDealList;
  static engine::Event<> OnGetSkyWelfareDealList;
  static engine::Event<> OnGetMyAuctionSkyWelfareDeal;
  // The results (deal.msg.DealResult) of taking an own sale down, joining and leaving an
  // auction; of a purchase with what it gave; of a conversion with the gold it gave.
  static engine::Event<int> OnOutawayer;
  static engine::Event<int> OnAuction;
  static engine::Event<int> OnCancelAuction;
  static engine::Event<int, const drop::msg::DropInfo&> OnBuyDealer;
  static engine::Event<int, int> OnConversionGold;
  // A sale left one of the player's lists (its deal id): a joined auction taken down by its
  // seller or gone, an own sale bought or gone, a welfare sale gone, a joined welfare sale gone.
  static engine::Event<std::int64_t> OnOutawayed;
  static engine::Event<std::int64_t> OnMyAuctionDisappear;
  static engine::Event<std::int64_t> OnBuyDealed;
  static engine::Event<std::int64_t> OnMySellDisappear;
  static engine::Event<std::int64_t> OnSkyWelfareDisappear;
  static engine::Event<std::int64_t> OnMySkyWelfareDisappear;
  // The typed price (0 or more).
  static engine::Event<int> OnInputDealPriceEnd;
  // The dialog was cancelled (or its text was not a price).
  static engine::Event<> OnCancelInputDealPrice;
  // The typed number of diamonds (0 or more).
  static engine::Event<int> OnInputDiamondNumberEnd;
  static engine::Event<> OnCancelInputDiamondNumber;
  // The trading house's answer to a put-away (deal.msg.SPutaway result: 0 done, 3 too many on
  // sale, 6 too little silver, 7 not traded, 8 fewer held, 9 above the once limit, 10 the
  // jewelry piece traded too often).
  static engine::Event<int> OnPutaway;

  static void Reset();
};
