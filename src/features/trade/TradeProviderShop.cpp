#include <memory>

#include "features/trade/TradeProvider.h"

namespace trade {

void TradeProvider::Install() {
  hub::Hub::Install<hub::ITrade>(std::make_shared<TradeProvider>(), hub::ITrade::kAnsweredBy);
}

// Placeholder answers: the shop manager is being written.
std::string TradeProvider::GetCurrencyType(int currency, bool tts) {
  return hub::ITrade::GetCurrencyType(currency, tts);
}

std::vector<int> TradeProvider::GetGoodIdList() {
  return {};
}

}  // namespace trade
