#include "features/trade/TradeModule.h"

#include "features/trade/TradeProvider.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace trade {

// --- The shops -------------------------------------------------------------------------------

void RegisterShopMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterShopViews(ui::ViewRegistry& /*registry*/) {}

void InstallTrade() {
  TradeProvider::Install();
}

void ShopManagerInit() {}

void ClearShopState() {}

// --- The commodity market --------------------------------------------------------------------

void RegisterMarketMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterMarketViews(ui::ViewRegistry& /*registry*/) {}

void MarketMgrInit() {}

void ClearMarketState() {}

}  // namespace trade
