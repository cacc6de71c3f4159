#pragma once
// The shops' fixture: the panel fixture (fake clocks, fake speech, views) with the shop's
// tables written from rows built here, the role, the guide, the recharge switches and the bag's
// equipment names as fakes in the hub, the shop manager joined to its family, and helpers that
// feed it server messages and read what it sent.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MapTables.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "features/trade/ShopManager.h"
#include "features/trade/ShopMsg.h"
#include "features/trade/TradeModule.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/IWelfare.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"

namespace shoptest {

using Lines = std::vector<std::string>;
using trade::ShopManager;

// The role's purse by currency code, its level, what it was asked and its control holds.
struct FakeRole : hub::IRole {
  std::map<int, std::int64_t> money;
  int level = 10;
  std::vector<std::pair<int, std::int64_t>> asked;
  std::vector<bool> control;
  bool MoneyEnough(int currency, std::int64_t count) override {
    asked.emplace_back(currency, count);
    if (currency < 0 || currency > 8) return false;
    auto it = money.find(currency);
    return (it == money.end() ? 0 : it->second) >= count;
  }
  int Level() override { return level; }
  void EnableRoleController(bool on) override { control.push_back(on); }
};

struct FakeGuide : hub::IGuide {
  bool shopOpen = true;
  bool guiding = false;
  int continued = 0;
  bool IsFunctionOpen(int function) override { return function != 33 || shopOpen; }
  bool IsGuiding() override { return guiding; }
  void Continue() override { ++continued; }
};

struct FakeWelfare : hub::IWelfare {
  bool goodShop = false;
  bool betterShop = false;
  bool OpenGoodShop() override { return goodShop; }
  bool OpenBetterShop() override { return betterShop; }
};

// Equipment names and base properties as the bag would give them.
struct FakeBag : hub::IBag {
  std::map<int, int> base;  // equipment cfg id -> base property at star 0
  std::map<int, int> worn;  // equipment type -> worn base property
  std::string GetEquipmentType(int type, bool isTTS) override {
    return (isTTS ? "t" : "") + std::string("type") + std::to_string(type);
  }
  std::string GetEquipmentPropertyType(int, bool, bool physics) override {
    return physics ? "atkP" : "atkM";
  }
  std::string GetGemType(int type, bool, bool physics) override {
    return type == 7 ? (physics ? "atkP" : "atkM") : "prop" + std::to_string(type);
  }
  int GetEquipmentBaseProperty(int id, int) override { return base[id]; }
  int GetWornBaseProperty(int type) override { return worn[type]; }
};

// A goods row: kind, currency and price; an item of one unit, unlimited, no refresh or end.
inline cfg::ShopCfg Goods(int id, int shopType, int currency, int price, int getID = 500) {
  cfg::ShopCfg r;
  r.id = id;
  r.shopType = shopType;
  r.currencyType = currency;
  r.currencyNumber = price;
  r.getType = 0;
  r.getID = getID;
  r.getNumber = 1;
  r.limitBuyNumber = -1;
  r.refreshTimeId = -1;
  r.audioDesc = -1;
  return r;
}

inline cfg::ItemCfg Item(int id, const std::string& name, const std::string& unit = "x") {
  cfg::ItemCfg r;
  r.id = id;
  r.name = name;
  r.unit = unit;
  r.desc = name + " desc";
  return r;
}

inline shop::msg::ShopGoods Left(int left, std::int64_t endMs = 0, int refresh = 0) {
  return {endMs, left, refresh};
}

class ShopTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    log.emplace();
    role.emplace();
    guide.emplace();
    welfare.emplace();
    bag.emplace();
    (*role)->money = {{0, 1000}, {1, 1000}, {2, 1000}, {3, 1000}, {4, 1000}};
    cfg::Consts::SHOP_OR_MARKET_RECORD_MAX_NUM = 10;
    ShopManager::Instance().Reset();
    trade::ShopManagerInit();
  }

  void TearDown() override {
    trade::ShopEvents::Reset();
    ShopManager::Instance().Reset();
    cfg::ShopCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::EquipmentCfg::Reset();
    cfg::GemCfg::Reset();
    cfg::NpcCfg::Reset();
    cfg::MapCfg::Reset();
    cfg::Consts::SHOP_OR_MARKET_RECORD_MAX_NUM = 0;
    bag.reset();
    welfare.reset();
    guide.reset();
    role.reset();
    log.reset();
    PanelTest::TearDown();
  }

  static void Rows(const std::vector<cfg::ShopCfg>& rows) {
    cfg::ShopCfg::Load(tools::TableWriter::Write(rows));
  }
  static void Items(const std::vector<cfg::ItemCfg>& rows) {
    cfg::ItemCfg::Load(tools::TableWriter::Write(rows));
  }
  static ShopManager& Mgr() { return ShopManager::Instance(); }

  // The server's messages, through the handler lists as the network delivers them.
  static void Offer(std::map<std::int32_t, shop::msg::ShopGoods> goods,
                    std::vector<shop::msg::ShopRecordRoleInfo> records = {}) {
    shop::msg::SShop m;
    m.goods = std::move(goods);
    m.listShopRecordRoleInfo = std::move(records);
    m.handle();
  }
  static void Bought(int id, int num, shop::msg::ShopRecordRoleInfo record = {}) {
    shop::msg::SBuy m;
    m.id = id;
    m.num = num;
    m.shopRecordRoleInfo = record;
    m.handle();
  }
  static void Added(int id, int num, std::int64_t endMs = 0, int refresh = 0) {
    shop::msg::SAddGoodToShop m;
    m.id = id;
    m.num = num;
    m.endTime = endMs;
    m.refreshTime = refresh;
    m.handle();
  }
  static void Removed(int id) {
    shop::msg::SRemoveGoods m;
    m.id = id;
    m.handle();
  }
  static void Changed(std::map<std::int32_t, std::int32_t> goods) {
    shop::msg::SChangeGoodsNum m;
    m.goods = std::move(goods);
    m.handle();
  }
  static int LeftOf(int id) {
    const auto* g = Mgr().GetShopGoodInfo(id);
    return g ? g->leftAmount : -100;
  }
  // The purchase sent since the last call, or none.
  static std::optional<std::pair<int, int>> SentBuy() {
    auto sent = std::dynamic_pointer_cast<shop::msg::CBuy>(OnlineMgr::Ins().LastSendMsg());
    OnlineMgr::Reset();
    if (!sent) return std::nullopt;
    return std::make_pair(sent->id, sent->num);
  }
  Lines Errors() {
    Lines out;
    for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Error)) out.push_back(e.message);
    log->Clear();
    return out;
  }

  std::optional<engine::LogRecorder> log;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::IWelfare, FakeWelfare>> welfare;
  std::optional<testsupport::FakeProvider<hub::IBag, FakeBag>> bag;
};

}  // namespace shoptest
