/*
 * Answers the hub's trading house questions through DealManager, except for deal rows, which it
 * reads straight from the config table.
 */
#include "config/TradeTables.h"
#include "features/trade/DealManager.h"
#include "features/trade/TradeProvider.h"

namespace trade {

bool TradeProvider::CanDeal(int dealType, int id) {
  return DealManager::CanDeal(dealType, id);
}

bool TradeProvider::Putaway(int dealCfgId, std::int64_t instanceId, int number, int sellPrice) {
  return DealManager::Instance().Putaway(dealCfgId, instanceId, number, sellPrice);
}

std::optional<hub::ITrade::DealRow> TradeProvider::GetDealRow(int dealType, int cfgId) {
  const cfg::DealCfg* row = cfg::DealCfg::Find(dealType, cfgId);
  if (row == nullptr) return std::nullopt;
  // The braces fill DealRow by position, so this order must match its members.
  return DealRow{row->id, row->oncePutawayMaxNumber, row->putawaySilver, row->recommendPrice};
}

}  // namespace trade
