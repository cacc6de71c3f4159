// shop.msg (module 0x10): the shops. The server tells which goods (cfg.ShopCfg ids) are on
// offer to this player, how many of each are left and the player's purchase records; the
// client buys; the server adds and removes goods and resets the left amounts as stock is
// refreshed. SBuy carries no result: every SBuy is a completed purchase.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change. A goods id repeated within one map fails the decode.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace shop::msg {

// The offer of one goods to this player.
struct ShopGoods {
  // When the offer ends, milliseconds since 1970-01-01 00:00 UTC.
  std::int64_t endTime = 0;
  // Units the player may still buy; -1 unlimited, 0 sold out.
  std::int32_t leftAmount = 0;
  // Whole minutes until the stock is refreshed.
  std::int32_t refreshTime = 0;
  static constexpr auto fields =
      engine::FieldList<&ShopGoods::endTime, &ShopGoods::leftAmount, &ShopGoods::refreshTime>{};
};

// One purchase of the player.
struct ShopRecordRoleInfo {
  std::int32_t buyTime = 0;  // seconds since 1970-01-01 00:00 UTC
  std::int32_t buyNum = 0;
  std::int32_t consumeGold = 0;  // paid, in the goods' currency
  std::int32_t shopCfgId = 0;    // 0: no record to keep
  static constexpr auto fields =
      engine::FieldList<&ShopRecordRoleInfo::buyTime, &ShopRecordRoleInfo::buyNum,
                        &ShopRecordRoleInfo::consumeGold, &ShopRecordRoleInfo::shopCfgId>{};
};

// The whole offer and the player's purchase records.
struct SShop : Net::MessageOf<SShop, 0x1000000> {
  std::map<std::int32_t, ShopGoods> goods;
  std::vector<ShopRecordRoleInfo> listShopRecordRoleInfo;
  static constexpr auto fields = engine::FieldList<&SShop::goods, &SShop::listShopRecordRoleInfo>{};
};

// Buy `num` units of goods `id`; SBuy answers.
struct CBuy : Net::MessageOf<CBuy, 0x1000001> {
  std::int32_t id = 0;
  std::int32_t num = 0;
  static constexpr auto fields = engine::FieldList<&CBuy::id, &CBuy::num>{};
};

// `num` units of goods `id` were bought.
struct SBuy : Net::MessageOf<SBuy, 0x1000002> {
  std::int32_t id = 0;
  std::int32_t num = 0;
  ShopRecordRoleInfo shopRecordRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SBuy::id, &SBuy::num, &SBuy::shopRecordRoleInfo>{};
};

// Goods added or topped up by `num` units.
struct SAddGoodToShop : Net::MessageOf<SAddGoodToShop, 0x1000003> {
  std::int32_t id = 0;
  std::int32_t num = 0;
  std::int64_t endTime = 0;      // milliseconds, as ShopGoods
  std::int32_t refreshTime = 0;  // minutes, as ShopGoods
  static constexpr auto fields =
      engine::FieldList<&SAddGoodToShop::id, &SAddGoodToShop::num, &SAddGoodToShop::endTime,
                        &SAddGoodToShop::refreshTime>{};
};

// Goods withdrawn.
struct SRemoveGoods : Net::MessageOf<SRemoveGoods, 0x1000004> {
  std::int32_t id = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveGoods::id>{};
};

// Left amounts reset: goods id -> new left amount.
struct SChangeGoodsNum : Net::MessageOf<SChangeGoodsNum, 0x1000005> {
  std::map<std::int32_t, std::int32_t> goods;
  static constexpr auto fields = engine::FieldList<&SChangeGoodsNum::goods>{};
};

// Adds the six classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace shop::msg
