/*
 * Defines the market's two events and their kApp reset entry. The sale answer travels by const
 * reference, so a listener that needs it later copies the fields.
 */
#include "hub/MarketEvent.h"

engine::Event<> MarketEvent::OnEnterMarket{"MarketEvent.OnEnterMarket"};
engine::Event<const MarketSellAnswer&> MarketEvent::OnMarketSell{"MarketEvent.OnMarketSell"};

void MarketEvent::Reset() {
  OnEnterMarket.Clear();
  OnMarketSell.Clear();
}

const engine::Resets::Entry kMarketEventResetEntry{"MarketEvent", engine::Resets::kApp,
                                                   &MarketEvent::Reset};
