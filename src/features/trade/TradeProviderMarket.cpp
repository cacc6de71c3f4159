/*
 * Passes the hub's market questions and actions on to the MarketMgr singleton. The three lookups
 * share Answer, which turns the manager's message record into the hub's own MarketInfo; the other
 * methods hand arguments and results through unchanged.
 */
#include "features/trade/MarketMgr.h"
#include "features/trade/TradeProvider.h"

namespace trade {

namespace {

// Returns a copy, so callers hold no pointer into the manager's data. A null record becomes an
// empty optional, which keeps "no such goods" apart from goods whose opened value says they are
// closed.
std::optional<hub::ITrade::MarketInfo> Answer(const market::msg::MarketInfo* info) {
  if (info == nullptr) return std::nullopt;
  hub::ITrade::MarketInfo out;
  out.marketCfgId = info->marketCfgId;
  out.sellPrice = info->sellPrice;
  out.opened = info->opened;
  out.openTime = info->openTime;
  return out;
}

}  // namespace

bool TradeProvider::CanEnterMarketMap() {
  return MarketMgr::Instance().CanEnterMarketMap();
}

std::optional<hub::ITrade::MarketInfo> TradeProvider::GetMarketInfoForItemCfgId(int itemCfgId) {
  return Answer(MarketMgr::Instance().GetMarketInfoForItemCfgId(itemCfgId));
}

std::optional<hub::ITrade::MarketInfo> TradeProvider::GetMarketInfoForGemCfgId(int gemCfgId) {
  return Answer(MarketMgr::Instance().GetMarketInfoForGemCfgId(gemCfgId));
}

std::optional<hub::ITrade::MarketInfo> TradeProvider::GetMarketInfo(int marketCfgId) {
  return Answer(MarketMgr::Instance().GetMarketInfo(marketCfgId));
}

bool TradeProvider::IsSubCategoryFunctionOpen(int category, int subCategoryIdx) {
  return MarketMgr::Instance().IsSubCategoryFunctionOpen(category, subCategoryIdx);
}

void TradeProvider::EnterMarket() {
  MarketMgr::Instance().EnterMarket();
}

void TradeProvider::LeaveMarket() {
  MarketMgr::Instance().LeaveMarket();
}

bool TradeProvider::MarketSell(int marketCfgId, int amount, int price) {
  return MarketMgr::Instance().MarketSell(marketCfgId, amount, price);
}

}  // namespace trade
