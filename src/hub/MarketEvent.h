#pragma once
// MarketEvent: the commodity market's events, joined by the panels that sell to it (the bag).
// They sit in the hub so that a panel of another feature can join them.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

// The answer to a sale (market.msg.SMarketSell).
struct MarketSellAnswer {
  static constexpr int Success = 0;
  static constexpr int PriceChanged = 1;
  int marketCfgId = 0;
  int amount = 0;
  int result = 0;
};

class MarketEvent {
 public:
  // The market was entered (its commodities are fresh).
  static engine::Event<> OnEnterMarket;
  static engine::Event<const MarketSellAnswer&> OnMarketSell;

  static void Reset();
};
