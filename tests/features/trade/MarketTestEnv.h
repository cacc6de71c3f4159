#pragma once
// The market's fixture: the panel fixture (fake clock, headless speech engine, every spoken line
// recorded) with the client connected to the scripted game server, the market family in the
// message list, the market manager started for server 1 and the trade's provider in the hub;
// fake role, team, guide and bag; a small world of maps (1 normal, 2 the market, 3 a chapter)
// and of market tables; and helpers for server messages and the requests the server received.
//
// Commodities (cfg::MarketCfg rows of server 1 unless said): 11 item 101 copper (limit 10),
// 12 item 102 silver, 13 gem 201 gold, 14 item 103 glory with a fixed price, 15 item 104 copper
// without sub-category, 16 item 101 again (replaces 11 in the item lookup), 17 sub-category 5
// that category 2 lacks, 21 item 105 of server 2. Categories: 1 without sub-categories, 2 with
// sub-categories gated by functions 0 and 50, 3 with both gated by 51 and 52.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "features/trade/MarketMgr.h"
#include "features/trade/MarketMsg.h"
#include "features/trade/TradeModule.h"
#include "features/trade/TradeProvider.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/MarketEvent.h"
#include "login/OnlineMgr.h"
#include "login/ServerMgr.h"
#include "login/ServerPanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "support/FakeProvider.h"

namespace markettest {

using Lines = std::vector<std::string>;

constexpr int kNormalMap = 1, kMarketMap = 2, kChapterMap = 3;

struct FakeRole : hub::IRole {
  int level = 30;
  int map = kNormalMap;
  std::int64_t copper = 0, silver = 0;
  int gold = 0, glory = 0;
  std::vector<bool> controller;  // every hold (false) and release (true)
  int Level() override { return level; }
  int MapCfgId() override { return map; }
  std::int64_t Copper() override { return copper; }
  std::int64_t Silver() override { return silver; }
  int Gold() override { return gold; }
  int Glory() override { return glory; }
  void EnableRoleController(bool enabled) override { controller.push_back(enabled); }
};

struct FakeTeam : hub::ITeam {
  int state = NoTeam;
  int GetTeamState() override { return state; }
};

struct FakeGuide : hub::IGuide {
  std::set<int> closed;
  bool guiding = false;
  int continued = 0;
  bool IsFunctionOpen(int function) override { return closed.count(function) == 0; }
  bool IsGuiding() override { return guiding; }
  void Continue() override { ++continued; }
};

struct FakeBag : hub::IBag {
  std::map<int, std::int64_t> items, gems;
  std::int64_t GetItemNum(int id) override { return items.count(id) ? items[id] : 0; }
  std::int64_t GetGemNum(int id) override { return gems.count(id) ? gems[id] : 0; }
  // The held items of a cfg::ItemType (by their table row), in id order; the held gems.
  std::vector<int> GetItemCfgIdList(int itemType) override {
    std::vector<int> out;
    for (const auto& [id, n] : items) {
      const cfg::ItemCfg* row = cfg::ItemCfg::Get(id);
      if (n > 0 && row != nullptr && row->type == itemType) out.push_back(id);
    }
    return out;
  }
  std::vector<int> GetGemCfgIdListInBag() override {
    std::vector<int> out;
    for (const auto& [id, n] : gems)
      if (n > 0) out.push_back(id);
    return out;
  }
};

inline cfg::MarketCfg Commodity(int id, int item, int gem, int currency, int category,
                                int subCategory, int serverId = 1, bool fixed = false,
                                int limit = 10) {
  cfg::MarketCfg row;
  row.id = id;
  row.serverId = serverId;
  row.category = category;
  row.subCategory = subCategory;
  row.itemCfgId = item;
  row.gemCfgId = gem;
  row.currency = currency;
  row.initPrice = 10;
  row.fixedPrice = fixed;
  row.tradeLimit = limit;
  return row;
}

inline cfg::MarketCategoryCfg Category(int id, std::vector<int> functions) {
  cfg::MarketCategoryCfg row;
  row.id = id;
  row.name = "cat" + std::to_string(id);
  for (int f : functions) {
    cfg::SubCategory sub;
    sub.name = "sub" + std::to_string(id) + "." + std::to_string(row.listSubCategory.size());
    sub.function = f;
    row.listSubCategory.push_back(sub);
  }
  return row;
}

// A commodity's state: prices now and at the day's start, open for trading.
inline market::msg::MarketInfo State(int id, int buy, int sell, int initBuy, int initSell,
                                     int state = market::msg::MarketInfo::Steady) {
  market::msg::MarketInfo info;
  info.marketCfgId = id;
  info.buyPrice = buy;
  info.sellPrice = sell;
  info.state = state;
  info.opened = true;
  info.openTime = 0;
  info.todayInitBuyPrice = initBuy;
  info.todayInitSellPrice = initSell;
  return info;
}

inline market::msg::MarketRecordRoleInfo Record(int time, int id, bool buy = true) {
  return {time, 1, id, 10, buy};
}

class MarketTest : public ServerPanelTest {
 protected:
  void SetUp() override {
    ServerPanelTest::SetUp();
    slots.emplace(*this);
    cfg::Consts::MARKET_OPEN_LEVEL_LIMIT = 20;
    cfg::Consts::SHOP_OR_MARKET_RECORD_MAX_NUM = 10;
    cfg::Consts::MARKET_CFG_ID_GUIDE = 15;
    cfg::Consts::MAP_CFG_ID_MARKET = kMarketMap;
    std::vector<cfg::MapCfg> maps;
    for (auto [id, type] :
         {std::pair{kNormalMap, cfg::MapType::Normal}, std::pair{kMarketMap, cfg::MapType::Market},
          std::pair{kChapterMap, cfg::MapType::Chapter}}) {
      cfg::MapCfg map;
      map.id = id;
      map.type = type;
      maps.push_back(map);
    }
    cfg::MapCfg::Load(tools::TableWriter::Write(maps));
    cfg::MarketCategoryCfg::Load(tools::TableWriter::Write(std::vector<cfg::MarketCategoryCfg>{
        Category(1, {}), Category(2, {0, 50}), Category(3, {51, 52})}));
    using C = cfg::Currency;
    cfg::MarketCfg::Load(tools::TableWriter::Write(std::vector<cfg::MarketCfg>{
        Commodity(11, 101, 0, C::Copper, 2, 0), Commodity(12, 102, 0, C::Silver, 2, 1),
        Commodity(13, -1, 201, C::Gold, 2, 0), Commodity(14, 103, 0, C::Glory, 2, 0, 1, true),
        Commodity(15, 104, 0, C::Copper, 1, -1), Commodity(16, 101, 0, C::Copper, 2, 0),
        Commodity(17, 106, 0, C::Copper, 2, 5), Commodity(21, 105, 0, C::Copper, 1, -1, 2)}));
    ServerMgr::Instance().SetCurrentServerId(1);
    trade::MarketMgr::Instance().Reset();
    trade::InstallTrade();
    trade::MarketMgrInit();
    // The connection manager reads the message list when it is made: made again with the
    // market family in it.
    online::AllMsgs::AddFamily(&trade::RegisterMarketMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    Connect();
  }

  void TearDown() override {
    trade::MarketMgr::Instance().Reset();
    slots.reset();
    cfg::MarketCfg::Reset();
    cfg::MarketCategoryCfg::Reset();
    cfg::MapCfg::Reset();
    cfg::Consts::MARKET_OPEN_LEVEL_LIMIT = 0;
    cfg::Consts::SHOP_OR_MARKET_RECORD_MAX_NUM = 0;
    cfg::Consts::MARKET_CFG_ID_GUIDE = 0;
    cfg::Consts::MAP_CFG_ID_MARKET = 0;
    ServerMgr::Instance().SetCurrentServerId(0);
    ServerPanelTest::TearDown();
  }

  static trade::MarketMgr& Mgr() { return trade::MarketMgr::Instance(); }

  // The market's data as the server sends it on entering.
  void Entered(std::vector<market::msg::MarketInfo> infos,
               std::vector<market::msg::MarketOpenTime> openTimes = {},
               std::vector<market::msg::MarketRecordRoleInfo> records = {}) {
    market::msg::SEnterMarket m;
    m.setMarketInfo = std::move(infos);
    m.setMarketOpenTime = std::move(openTimes);
    m.listMarketRecordRoleInfo = std::move(records);
    Deliver(m);
  }
  void Changed(const market::msg::MarketInfo& info) {
    market::msg::SMarketChanged m;
    m.marketInfo = info;
    Deliver(m);
  }

  // The requests the server received since the last check (type ids in order).
  std::vector<std::int32_t> Sent() {
    return ServerPanelTest::Sent<market::msg::SMarketDayChanged>();
  }

  // The error lines logged since the last call.
  Lines Errors() {
    Lines out;
    for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Error)) out.push_back(e.message);
    log->Clear();
    return out;
  }

  std::shared_ptr<FakeRole> role = std::make_shared<FakeRole>();
  std::shared_ptr<FakeTeam> team = std::make_shared<FakeTeam>();
  std::shared_ptr<FakeGuide> guide = std::make_shared<FakeGuide>();
  std::shared_ptr<FakeBag> bag = std::make_shared<FakeBag>();

 private:
  template <class P, class F>
  using Slot = testsupport::FakeProvider<P, F>;
  // The fakes in the hub, installed after the panel fixture has reset it.
  struct Slots {
    explicit Slots(MarketTest& t)
        : role(testsupport::kUse, t.role),
          team(testsupport::kUse, t.team),
          guide(testsupport::kUse, t.guide),
          bag(testsupport::kUse, t.bag) {}
    Slot<hub::IRole, FakeRole> role;
    Slot<hub::ITeam, FakeTeam> team;
    Slot<hub::IGuide, FakeGuide> guide;
    Slot<hub::IBag, FakeBag> bag;
  };
  std::optional<Slots> slots;
};

}  // namespace markettest
