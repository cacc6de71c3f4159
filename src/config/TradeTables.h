// TradeTables
//
// The trading house (category tree, tradable things, constants, recommended prices), the market of
// commodities and the shops.
//
// Each table is a plain row struct read field by field in declaration order; the key is the
// first field. Lookups beyond the key are static functions of the table they read.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/Records.h"
#include "config/Table.h"
#include "config/TableList.h"
#include "engine/Fields.h"

namespace cfg {

struct SubCategory {
  std::string name;
  std::string namePinYin;
  int32_t function = 0;
  static constexpr auto fields =
      engine::FieldList<&SubCategory::name, &SubCategory::namePinYin, &SubCategory::function>{};
};

// One row per category node of the trading-house menu.
struct DealCategoryCfg : Table<DealCategoryCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinYin;
  int32_t menu = 0;
  std::string nextMenu;

  // The top-level categories: every row with menu 1, in ascending id.
  static std::vector<const DealCategoryCfg*> TopLevel();
  // A leaf category: nextMenu is "-1".
  static bool IsLeaf(const DealCategoryCfg& category);
  // The child category ids of nextMenu in menu order (none for a leaf).
  static std::vector<int32_t> ChildIds(const DealCategoryCfg& category);

  static constexpr const char* Path = "cfg.DealCategoryCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DealCategoryCfg::id, &DealCategoryCfg::name, &DealCategoryCfg::namePinYin,
                        &DealCategoryCfg::menu, &DealCategoryCfg::nextMenu>{};
};

// One row per thing that may be traded in the trading house.
struct DealCfg : Table<DealCfg> {
  int32_t id = 0;
  int32_t dealType = 0;
  int32_t cfgId = 0;
  int32_t finalMenu = 0;
  int32_t oncePutawayMaxNumber = 0;
  int32_t putawaySilver = 0;
  int32_t recommendPrice = 0;

  // The first row in file order of (kind, configuration id), or nullptr: not tradable.
  static const DealCfg* Find(int32_t dealType, int32_t cfgId);

  static constexpr const char* Path = "cfg.DealCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DealCfg::id, &DealCfg::dealType, &DealCfg::cfgId, &DealCfg::finalMenu,
                        &DealCfg::oncePutawayMaxNumber, &DealCfg::putawaySilver,
                        &DealCfg::recommendPrice>{};
};

// A single row of trading-house constants (readers take the first row in file order).
struct DealConstCfg : Table<DealConstCfg> {
  int32_t id = 0;
  int32_t auctionTime = 0;
  int32_t sellTime = 0;
  int32_t dealTax = 0;
  int32_t dealMaxTax = 0;
  int32_t convertGoldRatio = 0;
  int32_t putawayMax = 0;
  int32_t jewelrydealTax = 0;
  int32_t jewelrydealMaxTax = 0;

  // The trading-house constants: the first row in file order (nullptr, logged, when empty).
  static const DealConstCfg* First();

  static constexpr const char* Path = "cfg.DealConstCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DealConstCfg::id, &DealConstCfg::auctionTime, &DealConstCfg::sellTime,
                        &DealConstCfg::dealTax, &DealConstCfg::dealMaxTax,
                        &DealConstCfg::convertGoldRatio, &DealConstCfg::putawayMax,
                        &DealConstCfg::jewelrydealTax, &DealConstCfg::jewelrydealMaxTax>{};
};

// One row per class of kongfu souls with its recommended price rate.
struct DealKongfuSoulRPCfg : Table<DealKongfuSoulRPCfg> {
  int32_t id = 0;
  int32_t level = 0;
  int32_t quality = 0;
  int32_t propertyNumber = 0;
  float combatC = 0;

  // The recommended price of a soul of configured `level`, `quality` and `propertyNumber`
  // properties with combat score `combatScore`: combatC of the first matching row times the
  // score, multiplied in single precision and truncated; 0 when no row matches.
  static int64_t RecommendedPrice(int32_t level, int32_t quality, int32_t propertyNumber,
                                  int64_t combatScore);

  static constexpr const char* Path = "cfg.DealKongfuSoulRPCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DealKongfuSoulRPCfg::id, &DealKongfuSoulRPCfg::level,
                        &DealKongfuSoulRPCfg::quality, &DealKongfuSoulRPCfg::propertyNumber,
                        &DealKongfuSoulRPCfg::combatC>{};
};

// One row per class of room designs with its recommended price.
struct DealRoomDesignRPCfg : Table<DealRoomDesignRPCfg> {
  int32_t id = 0;
  int32_t quality = 0;
  int32_t locationNumber = 0;
  int32_t commendPrice = 0;

  // The recommended price of a room design of `quality` with `locationNumber` positions: the
  // first matching row's price, 0 when none matches.
  static int32_t RecommendedPrice(int32_t quality, int32_t locationNumber);

  static constexpr const char* Path = "cfg.DealRoomDesignRPCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DealRoomDesignRPCfg::id, &DealRoomDesignRPCfg::quality,
                        &DealRoomDesignRPCfg::locationNumber, &DealRoomDesignRPCfg::commendPrice>{};
};

// One row per goods of the shops.
struct ShopCfg : Table<ShopCfg> {
  int32_t id = 0;
  int32_t currencyType = 0;
  int32_t currencyNumber = 0;
  int32_t disCount = 0;
  int32_t getType = 0;
  int32_t getID = 0;
  int32_t getNumber = 0;
  int32_t limitBuyNumber = 0;
  int32_t refreshTimeId = 0;
  bool haveEndTime = false;
  int32_t npcCfgId = 0;
  int32_t shopType = 0;
  int32_t audioDesc = 0;

  // The discount as spoken (disCount / 10: "8.5", "8", "0.1"), or none when disCount is not
  // 1 to 99.
  static std::optional<std::string> SpokenDiscount(const ShopCfg& goods);

  static constexpr const char* Path = "cfg.ShopCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ShopCfg::id, &ShopCfg::currencyType, &ShopCfg::currencyNumber,
                        &ShopCfg::disCount, &ShopCfg::getType, &ShopCfg::getID, &ShopCfg::getNumber,
                        &ShopCfg::limitBuyNumber, &ShopCfg::refreshTimeId, &ShopCfg::haveEndTime,
                        &ShopCfg::npcCfgId, &ShopCfg::shopType, &ShopCfg::audioDesc>{};
};

// One row per category of the market menu.
struct MarketCategoryCfg : Table<MarketCategoryCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinYin;
  std::vector<SubCategory> listSubCategory;

  // The sub-categories offered, in list order, of those whose function `isOpen` says is open.
  static std::vector<const SubCategory*> OfferedSubCategories(
      const MarketCategoryCfg& category, const std::function<bool(int32_t function)>& isOpen);

  static constexpr const char* Path = "cfg.MarketCategoryCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MarketCategoryCfg::id, &MarketCategoryCfg::name,
                        &MarketCategoryCfg::namePinYin, &MarketCategoryCfg::listSubCategory>{};
};

// One row per commodity of one server's market.
struct MarketCfg : Table<MarketCfg> {
  int32_t id = 0;
  int32_t serverId = 0;
  int32_t category = 0;
  int32_t subCategory = 0;
  int32_t itemCfgId = 0;
  int32_t gemCfgId = 0;
  int32_t currency = 0;
  int32_t initPrice = 0;
  bool fixedPrice = false;
  int32_t tradeLimit = 0;
  static constexpr const char* Path = "cfg.MarketCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MarketCfg::id, &MarketCfg::serverId, &MarketCfg::category,
                        &MarketCfg::subCategory, &MarketCfg::itemCfgId, &MarketCfg::gemCfgId,
                        &MarketCfg::currency, &MarketCfg::initPrice, &MarketCfg::fixedPrice,
                        &MarketCfg::tradeLimit>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Trade, CFG_EXTERN_TABLE)

}  // namespace cfg
