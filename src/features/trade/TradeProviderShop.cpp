/*
 * Installs the provider as the hub's trade and forwards the shop questions to ShopManager.
 */
#include <memory>

#include "features/trade/ShopManager.h"
#include "features/trade/TradeProvider.h"

namespace trade {

void TradeProvider::Install() {
  // Registered under the interface type, so callers ask for hub::ITrade and need not know this
  // class.
  hub::Hub::Install<hub::ITrade>(std::make_shared<TradeProvider>(), hub::ITrade::kAnsweredBy);
}

std::string TradeProvider::GetCurrencyType(int currency, bool tts) {
  return ShopManager::GetCurrencyType(currency, tts);
}

std::string TradeProvider::GetShopName(int shopType, bool tts) {
  return ShopManager::GetShopName(shopType, tts);
}

std::vector<int> TradeProvider::GetGoodIdList() {
  return ShopManager::Instance().GetGoodIdList();
}

}  // namespace trade
