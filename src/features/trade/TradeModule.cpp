#include "features/trade/TradeModule.h"

#include "features/trade/MarketMgr.h"
#include "features/trade/MarketMsg.h"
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

void RegisterMarketMessages(Net::MessageRegistry& registry) {
  market::msg::Register(registry);
}

void RegisterMarketViews(ui::ViewRegistry& /*registry*/) {}

void MarketMgrInit() {
  MarketMgr::Instance().Init();
}

void ClearMarketState() {
  MarketMgr::Instance().ClearRoleState();
}

}  // namespace trade
