#pragma once
// ITrade: what the trade subsystem (the market) answers for the menus that lead to it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class ITrade {
 public:
  static constexpr const char* kProvider = "Trade";
  static constexpr const char* kAnsweredBy = "trade";
  virtual ~ITrade();  // defined in Hub.cpp, with the vtable and the defaults

  // The market map may be entered now; speaks its own refusal when not.
  virtual bool CanEnterMarketMap() {
    engine::NotAvailable("MarketMgr.CanEnterMarketMap");
    return false;
  }
  // The shown or spoken name of currency kind 0 to 9; empty for any other value.
  virtual std::string GetCurrencyType(int /*currency*/, bool /*tts*/) {
    engine::NotAvailable("ShopManager.GetCurrencyType");
    return {};
  }
  // The shown or spoken name of shop kind 0 to 6 (cfg::ShopTypeCfg); empty for any other value.
  virtual std::string GetShopName(int /*shopType*/, bool /*tts*/) {
    engine::NotAvailable("ShopManager.GetShopName");
    return {};
  }
  // The trading house deals in that thing: deal kind (cfg::DropType: 0 items, 2 gems, 4 kongfu
  // souls, 5 room designs, 6 room decorations, 7 jewelry) and its config id. Nothing is dealt
  // while the trade is not built.
  virtual bool CanDeal(int /*dealType*/, int /*id*/) { return false; }
  // Puts `number` of a thing up for sale at `sellPrice` diamonds a unit under its cfg::DealCfg
  // row (a kongfu soul, room design or jewelry piece by its instance id, 0 for items and
  // decorations); DealEvents::OnPutaway answers. False when refused here (logged, nothing sent,
  // so no answer will come).
  virtual bool Putaway(int /*dealCfgId*/, std::int64_t /*instanceId*/, int /*number*/,
                       int /*sellPrice*/) {
    engine::NotAvailable("DealManager.Putaway");
    return false;
  }
  // The trading house's row of a thing (cfg::DealCfg, the first of that deal kind and config
  // id in file order): its id (the put-away's dealCfgId), the most units of one put-away (0 or
  // less: no limit), the put-away fee in silver and the recommended unit price in diamonds.
  // None when the trading house does not deal in it, or while the trade is not built.
  struct DealRow {
    int id = 0;
    int oncePutawayMaxNumber = 0;
    int putawaySilver = 0;
    int recommendPrice = 0;
  };
  virtual std::optional<DealRow> GetDealRow(int /*dealType*/, int /*cfgId*/) {
    return std::nullopt;
  }

  // The goods the shops offer (cfg::ShopCfg ids, ShopManager.GetGoodIdList); none until the
  // shops answer.
  virtual std::vector<int> GetGoodIdList() { return {}; }
  // One commodity of the market (market.msg.MarketInfo): what the market pays per unit now,
  // whether it trades now, and when it opens (Unix seconds).
  struct MarketInfo {
    int marketCfgId = 0;
    int sellPrice = 0;
    bool opened = false;
    int openTime = 0;
  };
  // The commodity of this server that trades that item, or that gem, or a commodity by its
  // cfg::MarketCfg id; none while the market is not built.
  virtual std::optional<MarketInfo> GetMarketInfoForItemCfgId(int /*itemCfgId*/) {
    return std::nullopt;
  }
  virtual std::optional<MarketInfo> GetMarketInfoForGemCfgId(int /*gemCfgId*/) {
    return std::nullopt;
  }
  virtual std::optional<MarketInfo> GetMarketInfo(int /*marketCfgId*/) { return std::nullopt; }
  // The market's sub-category is open (its function id 0 or an open function).
  virtual bool IsSubCategoryFunctionOpen(int /*category*/, int /*subCategoryIdx*/) { return false; }
  // Enters the market (MarketEvent::OnEnterMarket answers) and leaves it; nothing is sent while
  // the market is not built.
  virtual void EnterMarket() {}
  virtual void LeaveMarket() {}
  // Sells `amount` of a commodity at `price` a unit (MarketEvent::OnMarketSell answers); false
  // when refused here (nothing sent, so no answer will come).
  virtual bool MarketSell(int /*marketCfgId*/, int /*amount*/, int /*price*/) {
    engine::NotAvailable("MarketMgr.MarketSell");
    return false;
  }
};

// The installed provider, or the defaults above.
ITrade& Trade();

}  // namespace hub
