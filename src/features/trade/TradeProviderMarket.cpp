#include "features/trade/TradeProvider.h"

namespace trade {

// Placeholder answers: the market manager is being written.
bool TradeProvider::CanEnterMarketMap() {
  return hub::ITrade::CanEnterMarketMap();
}

std::optional<hub::ITrade::MarketInfo> TradeProvider::GetMarketInfoForItemCfgId(int) {
  return std::nullopt;
}

std::optional<hub::ITrade::MarketInfo> TradeProvider::GetMarketInfoForGemCfgId(int) {
  return std::nullopt;
}

std::optional<hub::ITrade::MarketInfo> TradeProvider::GetMarketInfo(int) {
  return std::nullopt;
}

bool TradeProvider::IsSubCategoryFunctionOpen(int, int) {
  return false;
}

void TradeProvider::EnterMarket() {}

void TradeProvider::LeaveMarket() {}

bool TradeProvider::MarketSell(int marketCfgId, int amount, int price) {
  return hub::ITrade::MarketSell(marketCfgId, amount, price);
}

}  // namespace trade
