#pragma once
// ShopManager: the client's model of the shops. Every goods a shop can offer is a cfg.ShopCfg
// row; the server tells which goods are on offer to this player and how many of each are left
// (shop.msg.ShopGoods) and the player's purchase records. The manager keeps both, checks and
// sends purchases, applies the server's additions, removals and stock changes and raises
// ShopEvents for the shop panel. It also names the currencies and the shop kinds.
//
// Checks of a purchase: the shop function (33) must be open unless the goods is an NPC's or
// the glory shop's; the goods must be on offer; a limited stock must hold the amount (a
// negative stock counts as none left, only -1 is unlimited); the role must hold the price,
// amount x currencyNumber counted in 64 bits. A refusal logs its line and is returned, so the
// caller can say why; nothing is sent then.
//
// The offer and the records belong to the session: ClearRoleState forgets them (logout, change
// of role). Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "features/trade/ShopMsg.h"

namespace trade {

// The shop panel's events, joined while it shows.
class ShopEvents {
 public:
  // Goods added or topped up (SAddGoodToShop), after it was stored: goods id, new left amount.
  static engine::Event<int, int> OnDataChange;
  // A purchase (SBuy), after the left amount was lowered: goods id, units bought.
  static engine::Event<int, int> OnBuySuccess;
  // Left amounts reset (SChangeGoodsNum).
  static engine::Event<> OnRefreshTimes;
  // Goods withdrawn (every SRemoveGoods, also of goods not held).
  static engine::Event<int> OnRemoveGoods;
  static void Reset();
};

class ShopManager {
 public:
  using ShopGoods = shop::msg::ShopGoods;
  using ShopRecordRoleInfo = shop::msg::ShopRecordRoleInfo;

  // Names of the currencies (cfg.Currency 0 to 9).
  static constexpr int TTS_PROPERTY_COPPER = 1523;
  static constexpr int TTS_PROPERTY_GOLD = 1524;
  static constexpr int TTS_PROPERTY_SILVER = 1526;
  static constexpr int TTS_PROPERTY_GLORY = 1527;
  static constexpr int TTS_PROPERTY_YEZI = 1542;
  static constexpr int TTS_PROPERTY_BULLY = 1574;
  static constexpr int TTS_PROPERTY_BROTHERHOOD = 1575;
  static constexpr int TTS_PROPERTY_KIND = 1576;
  static constexpr int TTS_PROPERTY_DREAMPOINT = 10246;
  static constexpr int TTS_PROPERTY_DREAMCOIN = 10247;
  // Names of the shop kinds (cfg.ShopTypeCfg 0 to 6).
  static constexpr int TTS_HOT_SHOP = 1580;
  static constexpr int TTS_ACTIVITY_SHOP = 1581;
  static constexpr int TTS_ONCE_SHOP = 1582;
  static constexpr int TTS_GOOD_SHOP = 1583;
  static constexpr int TTS_NPC_SHOP = 1593;
  static constexpr int TTS_BETTER_SHOP = 1597;
  static constexpr int TTS_GLORY_SHOP = 1686;
  // The left amount that means unlimited.
  static constexpr int COUNTLESS = -1;

  // What Buy did.
  enum class BuyResult { Sent, FunctionClosed, NotOffered, NumberShort, MoneyShort };

  static ShopManager& Instance();

  // Joins the manager's handler to each of the five server messages (leaving earlier joins).
  void Init();
  void Shutdown();
  // Forgets the offer and the records.
  void ClearRoleState();
  // Both of the above (a module reset, tests).
  void Reset();

  // Checks, then sends CBuy awaiting SBuy.
  BuyResult Buy(int id, int number);

  // The currency's or shop kind's name, spoken when `isTTS`; empty for a code outside the
  // tables.
  static std::string GetCurrencyType(int CurrencyType, bool isTTS);
  static std::string GetShopName(int shopType, bool isTTS);
  // The stored records (in stored order, newest first) of goods priced in `currency`.
  std::vector<ShopRecordRoleInfo> GetShopRecordRoleInfos(int currency) const;
  // The ids of all goods on offer, ascending.
  std::vector<int> GetGoodIdList() const;
  // The stored offer of a goods, or null.
  const ShopGoods* GetShopGoodInfo(int shopId) const;
  // Local time (Unix time plus the device's UTC offset) and Unix time, in seconds, rounded to
  // the nearest (halves to even) and held to the int32 range.
  static std::int32_t GetTimeStamp();
  static std::int32_t GetTimeStampUTC();

  // --- Server messages -----------------------------------------------------------------------
  void onSShop(shop::msg::SShop& msg);
  void onSAddGoodToShop(shop::msg::SAddGoodToShop& msg);
  void onSBuy(shop::msg::SBuy& msg);
  void onSChangeGoodsNum(shop::msg::SChangeGoodsNum& msg);
  void onSRemoveGoods(shop::msg::SRemoveGoods& msg);

 private:
  ShopManager() = default;

  std::map<int, ShopGoods> goods;
  std::vector<ShopRecordRoleInfo> mShopRecordRoleInfos;
  std::vector<std::function<void()>> leaveHandlers_;
};

// Orders goods ids ascending (the glory shop's list).
struct ShopComparer {
  bool operator()(int x, int y) const { return x < y; }
};

}  // namespace trade
