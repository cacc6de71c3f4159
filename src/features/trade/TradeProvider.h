#pragma once
// TradeProvider: the trade's answers in the hub (hub::ITrade). Each manager of the folder
// answers its own questions: the shops in TradeProviderShop.cpp, the market in
// TradeProviderMarket.cpp, the trading house in TradeProviderDeal.cpp.

#include "hub/ITrade.h"

namespace trade {

class TradeProvider : public hub::ITrade {
 public:
  // Installs it as the hub's trade, by the ShopManager row.
  static void Install();

  // --- The shops (TradeProviderShop.cpp) -----------------------------------------------------
  std::string GetCurrencyType(int currency, bool tts) override;
  std::string GetShopName(int shopType, bool tts) override;
  std::vector<int> GetGoodIdList() override;

  // --- The market (TradeProviderMarket.cpp) --------------------------------------------------
  bool CanEnterMarketMap() override;
  std::optional<MarketInfo> GetMarketInfoForItemCfgId(int itemCfgId) override;
  std::optional<MarketInfo> GetMarketInfoForGemCfgId(int gemCfgId) override;
  std::optional<MarketInfo> GetMarketInfo(int marketCfgId) override;
  bool IsSubCategoryFunctionOpen(int category, int subCategoryIdx) override;
  void EnterMarket() override;
  void LeaveMarket() override;
  bool MarketSell(int marketCfgId, int amount, int price) override;

  // --- The trading house (TradeProviderDeal.cpp) ---------------------------------------------
  bool CanDeal(int dealType, int id) override;
  bool Putaway(int dealCfgId, std::int64_t instanceId, int number, int sellPrice) override;
  std::optional<DealRow> GetDealRow(int dealType, int cfgId) override;
};

}  // namespace trade
