#pragma once
// The rows of the module table for trade: the commodity market (MarketMgr), the shops
// (ShopManager) and the trading house (DealManager). Each row registers its family and panels,
// starts its manager's handlers and clears the state of the session that closed; the shop row,
// the first at start-up, puts the trade's answers into the hub.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace trade {

// The shops: shop.msg, the shop panel, the trade's provider in the hub.
void RegisterShopMessages(Net::MessageRegistry& registry);
void RegisterShopViews(ui::ViewRegistry& registry);
void InstallTrade();
void ShopManagerInit();
void ClearShopState();

// The commodity market: market.msg and the market panel.
void RegisterMarketMessages(Net::MessageRegistry& registry);
void RegisterMarketViews(ui::ViewRegistry& registry);
void MarketMgrInit();
void ClearMarketState();

// The trading house: deal.msg and the trading house panel.
void RegisterDealMessages(Net::MessageRegistry& registry);
void RegisterDealViews(ui::ViewRegistry& registry);
void DealManagerInit();
void ClearDealState();

}  // namespace trade
