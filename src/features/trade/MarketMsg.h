// market.msg (module 0x1e): the server-wide commodity market. The client enters and leaves the
// market's data (every commodity's prices and trading state, the sub-categories' opening times,
// the role's own trades) and, separately, the market map; it buys and sells, and the server
// pushes price changes, a commodity's opening and closing, and the change of the trading day.
// Commodities are named by their cfg.MarketCfg key; times are Unix seconds.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace market::msg {

// The market's state of one commodity (29 bytes).
struct MarketInfo {
  // The trend label of `state`.
  static constexpr std::int32_t Hot = 0;
  static constexpr std::int32_t Increase = 1;
  static constexpr std::int32_t Steady = 2;
  static constexpr std::int32_t Decline = 3;
  static constexpr std::int32_t Slump = 4;
  std::int32_t marketCfgId = 0;
  // What the player pays for one unit, and what the market pays him for one, in the row's
  // currency.
  std::int32_t buyPrice = 0;
  std::int32_t sellPrice = 0;
  std::int32_t state = 0;
  bool opened = false;
  std::int32_t openTime = 0;
  // The prices at the start of the current trading day.
  std::int32_t todayInitSellPrice = 0;
  std::int32_t todayInitBuyPrice = 0;
  static constexpr auto fields =
      engine::FieldList<&MarketInfo::marketCfgId, &MarketInfo::buyPrice, &MarketInfo::sellPrice,
                        &MarketInfo::state, &MarketInfo::opened, &MarketInfo::openTime,
                        &MarketInfo::todayInitSellPrice, &MarketInfo::todayInitBuyPrice>{};
};

// When one sub-category (an index into the category's listSubCategory) opens.
struct MarketOpenTime {
  std::int32_t category = 0;
  std::int32_t subCategory = 0;
  std::int32_t openTime = 0;
  static constexpr auto fields =
      engine::FieldList<&MarketOpenTime::category, &MarketOpenTime::subCategory,
                        &MarketOpenTime::openTime>{};
};

// One trade of the role at the market: units moved and the money they cost or brought, in the
// commodity's currency.
struct MarketRecordRoleInfo {
  std::int32_t buyOrSellTime = 0;
  std::int32_t buyOrSellNum = 0;
  std::int32_t marketCfgId = 0;
  std::int32_t consumeSilver = 0;
  bool buyOrSell = false;  // true: a purchase
  static constexpr auto fields =
      engine::FieldList<&MarketRecordRoleInfo::buyOrSellTime, &MarketRecordRoleInfo::buyOrSellNum,
                        &MarketRecordRoleInfo::marketCfgId, &MarketRecordRoleInfo::consumeSilver,
                        &MarketRecordRoleInfo::buyOrSell>{};
};

// Enter the market's data; SEnterMarket answers.
struct CEnterMarket : Net::MessageOf<CEnterMarket, 0x1E00000> {};

// The market's data: every commodity, the sub-categories' opening times and the role's trades
// (every record read, repeats included; the manager keeps the later of a repeated commodity).
struct SEnterMarket : Net::MessageOf<SEnterMarket, 0x1E00001> {
  std::vector<MarketInfo> setMarketInfo;
  std::vector<MarketOpenTime> setMarketOpenTime;
  std::vector<MarketRecordRoleInfo> listMarketRecordRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SEnterMarket::setMarketInfo, &SEnterMarket::setMarketOpenTime,
                        &SEnterMarket::listMarketRecordRoleInfo>{};
};

// Leave the market's data; SLeaveMarket answers.
struct CLeaveMarket : Net::MessageOf<CLeaveMarket, 0x1E00002> {};

struct SLeaveMarket : Net::MessageOf<SLeaveMarket, 0x1E00003> {};

// Move to the market map; SEnterMarketMap answers.
struct CEnterMarketMap : Net::MessageOf<CEnterMarketMap, 0x1E00004> {};

struct SEnterMarketMap : Net::MessageOf<SEnterMarketMap, 0x1E00005> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEnterMarketMap::result>{};
};

// Leave the market map; SLeaveMarketMap answers.
struct CLeaveMarketMap : Net::MessageOf<CLeaveMarketMap, 0x1E00006> {};

struct SLeaveMarketMap : Net::MessageOf<SLeaveMarketMap, 0x1E00007> {};

// A commodity's new state.
struct SMarketChanged : Net::MessageOf<SMarketChanged, 0x1E00008> {
  MarketInfo marketInfo;
  static constexpr auto fields = engine::FieldList<&SMarketChanged::marketInfo>{};
};

// Buy `amount` units at `price` a unit (the buy price as the client knows it); SMarketBuy
// answers.
struct CMarketBuy : Net::MessageOf<CMarketBuy, 0x1E00009> {
  std::int32_t marketCfgId = 0;
  std::int32_t amount = 0;
  std::int32_t price = 0;
  static constexpr auto fields =
      engine::FieldList<&CMarketBuy::marketCfgId, &CMarketBuy::amount, &CMarketBuy::price>{};
};

// A purchase's result; the record is on the wire whatever the result and counts only on
// Success.
struct SMarketBuy : Net::MessageOf<SMarketBuy, 0x1E0000A> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotEnoughMoney = 1;
  static constexpr std::int32_t PriceChanged = 2;
  std::int32_t marketCfgId = 0;
  std::int32_t amount = 0;
  std::int32_t result = 0;
  // Named like its type, as on the wire.
  market::msg::MarketRecordRoleInfo MarketRecordRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SMarketBuy::marketCfgId, &SMarketBuy::amount, &SMarketBuy::result,
                        &SMarketBuy::MarketRecordRoleInfo>{};
};

// Sell `amount` units at `price` a unit (the sell price as the client knows it); SMarketSell
// answers.
struct CMarketSell : Net::MessageOf<CMarketSell, 0x1E0000B> {
  std::int32_t marketCfgId = 0;
  std::int32_t amount = 0;
  std::int32_t price = 0;
  static constexpr auto fields =
      engine::FieldList<&CMarketSell::marketCfgId, &CMarketSell::amount, &CMarketSell::price>{};
};

// A sale's result, with its record as for a purchase.
struct SMarketSell : Net::MessageOf<SMarketSell, 0x1E0000C> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t PriceChanged = 1;
  std::int32_t marketCfgId = 0;
  std::int32_t amount = 0;
  std::int32_t result = 0;
  // Named like its type, as on the wire.
  market::msg::MarketRecordRoleInfo MarketRecordRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SMarketSell::marketCfgId, &SMarketSell::amount, &SMarketSell::result,
                        &SMarketSell::MarketRecordRoleInfo>{};
};

// A commodity opened for trading.
struct SMarketOpened : Net::MessageOf<SMarketOpened, 0x1E0000D> {
  std::int32_t marketCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SMarketOpened::marketCfgId>{};
};

// A commodity closed for trading.
struct SMarketClosed : Net::MessageOf<SMarketClosed, 0x1E0000E> {
  std::int32_t marketCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SMarketClosed::marketCfgId>{};
};

// A new trading day began: today's opening prices are the current ones.
struct SMarketDayChanged : Net::MessageOf<SMarketDayChanged, 0x1E0000F> {};

// Adds the sixteen classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace market::msg
