/*
 * Forwards each start-up and session step of the three trade features to its message family, panel
 * or manager. The functions keep no state: the Register functions write into the registry they are
 * given, and the Init and Clear functions reach their manager through Instance().
 */
#include "features/trade/TradeModule.h"

#include "features/trade/DealManager.h"
#include "features/trade/DealMsg.h"
#include "features/trade/DealPanel.h"
#include "features/trade/MarketMgr.h"
#include "features/trade/MarketMsg.h"
#include "features/trade/MarketPanel.h"
#include "features/trade/ShopManager.h"
#include "features/trade/ShopMsg.h"
#include "features/trade/ShopPanel.h"
#include "features/trade/TradeProvider.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace trade {

// --- The shops -------------------------------------------------------------------------------

void RegisterShopMessages(Net::MessageRegistry& registry) {
  shop::msg::Register(registry);
}

void RegisterShopViews(ui::ViewRegistry& registry) {
  registry.AddView<ShopPanel>();
}

// The provider has no data members and looks up the managers only when asked, so this does not
// depend on ShopManagerInit having run.
void InstallTrade() {
  TradeProvider::Install();
}

void ShopManagerInit() {
  ShopManager::Instance().Init();
}

// Clears the shop manager alone. Closing a session completely also takes ClearMarketState and
// ClearDealState.
void ClearShopState() {
  ShopManager::Instance().ClearRoleState();
}

// --- The commodity market --------------------------------------------------------------------

void RegisterMarketMessages(Net::MessageRegistry& registry) {
  market::msg::Register(registry);
}

void RegisterMarketViews(ui::ViewRegistry& registry) {
  registry.AddView<MarketPanel>();
}

void MarketMgrInit() {
  MarketMgr::Instance().Init();
}

void ClearMarketState() {
  MarketMgr::Instance().ClearRoleState();
}

// --- The trading house -----------------------------------------------------------------------

void RegisterDealMessages(Net::MessageRegistry& registry) {
  deal::msg::Register(registry);
}

void RegisterDealViews(ui::ViewRegistry& registry) {
  registry.AddView<DealPanel>();
}

void DealManagerInit() {
  DealManager::Instance().Init();
}

void ClearDealState() {
  DealManager::Instance().ClearRoleState();
}

}  // namespace trade
