#include "features/trade/DealManager.h"
#include "features/trade/TradeProvider.h"

namespace trade {

bool TradeProvider::CanDeal(int dealType, int id) {
  return DealManager::CanDeal(dealType, id);
}

bool TradeProvider::Putaway(int dealCfgId, std::int64_t instanceId, int number, int sellPrice) {
  return DealManager::Instance().Putaway(dealCfgId, instanceId, number, sellPrice);
}

}  // namespace trade
