#pragma once
// MarketMgr: the client's model of the server-wide commodity market. Each commodity is a
// cfg.MarketCfg row of this server (an item or a gem traded at floating prices in one currency,
// in a category and maybe a sub-category of cfg.MarketCategoryCfg). The manager keeps the
// market's state of every commodity as the server last sent it, the lookups from item and gem
// to commodity and the category tree (built from the tables for the current server), the
// sub-categories' opening times, the role's own trades (newest first, at most
// cfg.Consts SHOP_OR_MARKET_RECORD_MAX_NUM, successful trades only) and two rankings of today's
// movers. It checks and sends the market.msg requests (a refusal writes its line to the error
// log and the request answers false, so that the caller can restore its menu and speak) and
// turns every server message into state and an event.
//
// Money is counted in 64 bits: amount x price never wraps before it is compared with what the
// role holds. The market's state belongs to the session: ClearRoleState forgets it. Main thread
// only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "features/trade/MarketMsg.h"

namespace trade {

// The market panel's events, joined while it shows. The two that the bag joins (the market
// entered, a sale's answer) are ::MarketEvent in the hub.
class MarketMgrEvent {
 public:
  // Every purchase's answer, after a successful one's record was stored.
  static engine::Event<const market::msg::SMarketBuy&> OnMarketBuy;
  // A commodity's new state was stored and the rankings rebuilt (market cfg id).
  static engine::Event<int> OnMarketChanged;
  // A stored commodity opened or closed for trading (market cfg id).
  static engine::Event<int> OnMarketOpened;
  static engine::Event<int> OnMarketClosed;
  // The answer to the move to the market map (SEnterMarketMap Success or InTeam).
  static engine::Event<int> OnEnterMarketMap;
  // The rankings were rebuilt.
  static engine::Event<> OnMarketRankChanged;
  static void Reset();
};

class MarketMgr {
 public:
  using MarketInfo = market::msg::MarketInfo;
  using MarketRecordRoleInfo = market::msg::MarketRecordRoleInfo;

  // Texts spoken when the market map may not be entered.
  static constexpr int TTS_IN_TEAM = 4122;
  static constexpr int TTS_IN_NOT_NORMAL = 4123;
  static constexpr int TTS_LEVEL_NOT_MEET = 2729;
  // The most entries a ranking keeps (the panel shows them all).
  static constexpr std::size_t RANK_LIST_MAX = 5;

  static MarketMgr& Instance();

  // Adds the manager's handler to each of the ten server messages' lists and builds the lookups
  // for the current server.
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets the session's market: commodities, rankings, opening times and trades. The lookups
  // are rebuilt at their next use, for the server of the next session.
  void ClearRoleState();
  // All of the above and the lookups (a module reset, tests).
  void Reset();

  // --- Requests: true when sent --------------------------------------------------------------
  // The market map may be entered now (no team, a normal map, the level); otherwise speaks why
  // and answers false. Does not look at the market function.
  bool CanEnterMarketMap();
  bool EnterMarketMap();
  bool LeaveMarketMap();
  bool EnterMarket();
  bool LeaveMarket();
  // `price` is the unit price the caller holds; it is sent as it is and takes no part in the
  // money check, which uses the stored buy price.
  bool MarketBuy(int marketCfgId, int amount, int price);
  bool MarketSell(int marketCfgId, int amount, int price);

  // --- Queries -------------------------------------------------------------------------------
  // The stored state, or nullptr.
  const MarketInfo* GetMarketInfo(int marketCfgId) const;
  // The stored state of this server's commodity that trades the item (or the gem), or nullptr.
  const MarketInfo* GetMarketInfoForItemCfgId(int itemCfgId);
  const MarketInfo* GetMarketInfoForGemCfgId(int gemCfgId);
  // This server's commodities of a sub-category in table order (-1: the category's rows
  // without one); nullptr when the category or the sub-category has none.
  const std::vector<int>* GetMarketCfgIdListInCategory(int category, int subCategory);
  // The sub-category's opening time from the last SEnterMarket; 0 when none was sent.
  int GetSubCategoryOpenTime(int category, int subCategory) const;
  // The sub-category's function is 0 or open; true for a negative index (the rows without a
  // sub-category), false for a missing category or an index past its list.
  bool IsSubCategoryFunctionOpen(int category, int subCategoryIdx) const;
  // A category without sub-categories, or with at least one open; false for a missing row.
  bool IsCategoryFunctionOpen(int category) const;
  // Today's largest falls of the buy price and rises of the sell price, largest first (an
  // infinite rise, from an opening price of 0, before every finite one; ties by id), at most
  // RANK_LIST_MAX each, fixed-price rows never.
  const std::vector<int>& BuyRankList() const { return mBuyRankList; }
  const std::vector<int>& SellRankList() const { return mSellRankList; }
  // The role's trades, newest first.
  const std::vector<MarketRecordRoleInfo>& GetMarketRecordRoleInfos() const {
    return mMarketRecordRoleInfos;
  }

  // Today's move of a price against the day's opening price. `percent` is the move in whole
  // percent of the opening price (figured in single precision, truncated); none when the
  // opening price is not positive.
  struct PriceChange {
    enum Direction { Fall, Steady, Rise };
    Direction direction = Steady;
    std::optional<std::int64_t> percent;
  };
  static PriceChange BuyChange(const MarketInfo& info);
  static PriceChange SellChange(const MarketInfo& info);

  // --- Server messages -----------------------------------------------------------------------
  void OnSEnterMarket(market::msg::SEnterMarket& msg);
  void OnSLeaveMarket(market::msg::SLeaveMarket& msg);
  void OnSMarketBuy(market::msg::SMarketBuy& msg);
  void OnSMarketSell(market::msg::SMarketSell& msg);
  void OnSMarketChanged(market::msg::SMarketChanged& msg);
  void OnSMarketOpened(market::msg::SMarketOpened& msg);
  void OnSMarketClosed(market::msg::SMarketClosed& msg);
  void OnSEnterMarketMap(market::msg::SEnterMarketMap& msg);
  void OnSLeaveMarketMap(market::msg::SLeaveMarketMap& msg);
  void OnSMarketDayChanged(market::msg::SMarketDayChanged& msg);

 private:
  MarketMgr() = default;
  // Builds the lookups when they were not built for the current server.
  void ensureLookups();
  void rebuildRank();
  void addRecord(const MarketRecordRoleInfo& record);

  std::map<int, MarketInfo> mDicMarketInfos;
  std::map<int, std::map<int, std::vector<int>>> mDicMarketCfgIdListInCategory;
  std::map<int, int> mDicItemId2MarketCfgId;
  std::map<int, int> mDicGemId2MarketCfgId;
  std::optional<int> mLookupServerId;  // the server the lookups were built for
  std::vector<int> mBuyRankList;
  std::vector<int> mSellRankList;
  std::map<int, std::map<int, int>> mDicSubCategoryOpenTime;
  std::vector<MarketRecordRoleInfo> mMarketRecordRoleInfos;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace trade
