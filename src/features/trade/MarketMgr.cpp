/*
 * Holds the client's picture of the commodity market, checks the player's requests against it and
 * updates it from the server's answers. Requests go out through OnlineMgr after local checks and
 * change no state themselves; state changes when a message reaches one of the handlers joined in
 * Init. A handler stores the data first, rebuilds the two rankings where it takes in new prices,
 * and then raises an event, so listeners read finished state. The table lookups are built on
 * demand and tied to a server id, which the queries that need them check before each use. The
 * anonymous-namespace helpers hold the shared gates, the price arithmetic and the ranking order.
 */
#include "features/trade/MarketMgr.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/MarketEvent.h"
#include "login/OnlineMgr.h"
#include "login/ServerMgr.h"
#include "net/HandlerJoin.h"

using namespace market::msg;

namespace trade {

namespace {

void Error(const std::string& line) {
  engine::Log::Error(line);
}

// The id is appended directly to the text, so the text has to carry its own separator, as in
// "marketCfgId=".
void Error(const std::string& line, std::int64_t id) {
  engine::Log::Error(line + std::to_string(id));
}

// The market function is open; otherwise logs "[MarketMgr.<method>] Market function is not
// open yet".
bool FunctionOpen(const char* method) {
  // The request methods test this gate first and join it to LevelReached with a short-circuiting
  // ||, so a refused request logs one line and not two.
  if (hub::Guide().IsFunctionOpen(cfg::Function::Trade)) return true;
  Error(std::string("[MarketMgr.") + method + "] Market function is not open yet");
  return false;
}

// The role reached the market's level; otherwise logs "[MarketMgr.<method>] level is lower than
// market level limit".
bool LevelReached(const char* method) {
  if (hub::Role().Level() >= cfg::Consts::MARKET_OPEN_LEVEL_LIMIT) return true;
  Error(std::string("[MarketMgr.") + method + "] level is lower than market level limit");
  return false;
}

// The type of the map the role is on; -1 when the map has no row.
int CurrentMapType() {
  const cfg::MapCfg* map = cfg::MapCfg::Get(hub::Role().MapCfgId());
  return map != nullptr ? map->type : -1;
}

// Without a TTS controller nothing is spoken. The caller's refusal stands either way, since it
// does not depend on the speech.
void Speak(int textId) {
  if (TTSController* tts = TTSController::Instance())
    tts->Synthesis(Utils::GetTTSText(textId), engine::SpeechPriority::Normal);
}

// The commodity's row; logs "[MarketMgr.<method>] market row is not exist, marketCfgId=<id>"
// when the table has none.
const cfg::MarketCfg* RowOf(int marketCfgId, const char* method) {
  const cfg::MarketCfg* row = cfg::MarketCfg::Get(marketCfgId);
  if (row == nullptr)
    Error(std::string("[MarketMgr.") + method + "] market row is not exist, marketCfgId=",
          marketCfgId);
  return row;
}

// A ranking's key: how far a price moved from the day's opening (`diff`, positive) against that
// opening price (`base`). A base that is not positive makes the move infinite.
struct Move {
  int id = 0;
  std::int64_t diff = 0;
  std::int64_t base = 0;
  bool Infinite() const { return base <= 0; }
};

// Larger moves first, the infinite ones before every finite one, ties by id: a strict weak
// order, the ratios compared exactly by cross products (each fits 64 bits).
bool MovesFirst(const Move& x, const Move& y) {
  // Infinite moves must be settled before the products: with a base of 0 a product would be 0 and
  // the comparison meaningless. Two infinite moves skip the products and are ordered by id alone.
  if (x.Infinite() != y.Infinite()) return x.Infinite();
  if (!x.Infinite()) {
    // Compares x.diff / x.base with y.diff / y.base without dividing, which holds because both
    // bases are positive here. A fall of 10 from 100 against a fall of 5 from 30 gives 10 * 30 =
    // 300 and 5 * 100 = 500, so the second one (about 16.7%) goes ahead of the first (10%).
    const std::int64_t lhs = x.diff * y.base;
    const std::int64_t rhs = y.diff * x.base;
    if (lhs != rhs) return lhs > rhs;
  }
  return x.id < y.id;
}

// Sorts everything before cutting to RANK_LIST_MAX; cutting first would keep whichever moves came
// first in the map. The list is taken by value so that it can be sorted in place. An empty input
// gives an empty ranking.
std::vector<int> Ranked(std::vector<Move> moves) {
  std::sort(moves.begin(), moves.end(), MovesFirst);
  if (moves.size() > MarketMgr::RANK_LIST_MAX) moves.resize(MarketMgr::RANK_LIST_MAX);
  std::vector<int> ids;
  ids.reserve(moves.size());
  for (const Move& m : moves) ids.push_back(m.id);
  return ids;
}

// Gives the direction and, where it can be figured, the percentage. From 200 to 150 is Fall with
// 50 / 200 * 100 = 25. Equal prices give Steady with no percent, and 0 to 30 gives Rise with no
// percent, so a caller has to test `percent` before reading it.
MarketMgr::PriceChange ChangeOf(std::int64_t current, std::int64_t base) {
  MarketMgr::PriceChange change;
  if (current == base) return change;
  change.direction = current < base ? MarketMgr::PriceChange::Fall : MarketMgr::PriceChange::Rise;
  if (base <= 0) return change;
  // In single precision, as the move is figured for the player: a fall from 100 to 47 is 52.
  const float moved = static_cast<float>(current < base ? base - current : current - base);
  // The order of operations is part of the result: dividing first gives slightly less than 53 for
  // 53 / 100, hence 52 after truncation, while 53 * 100 / 100 would be exactly 53. The bound below
  // sits just under 2^63, because converting a float beyond the range of the integer type is
  // undefined.
  const float percent = moved / static_cast<float>(base) * 100.0f;
  // Kept within 64 bits: a move of an absurd price is told as the largest.
  change.percent = percent < 9.2e18f ? static_cast<std::int64_t>(percent)
                                     : std::numeric_limits<std::int64_t>::max();
  return change;
}

// A negative setting counts as 0. Cast directly, it would become a huge unsigned number and the
// trade list would never be trimmed.
std::size_t RecordLimit() {
  return static_cast<std::size_t>(std::max(0, cfg::Consts::SHOP_OR_MARKET_RECORD_MAX_NUM));
}

}  // namespace

// Covers the events of this class. OnEnterMarket and OnMarketSell, which the manager also raises,
// belong to MarketEvent and are not touched here.
void MarketMgrEvent::Reset() {
  OnMarketBuy.Clear();
  OnMarketChanged.Clear();
  OnMarketOpened.Clear();
  OnMarketClosed.Clear();
  OnEnterMarketMap.Clear();
  OnMarketRankChanged.Clear();
}
const engine::Resets::Entry kMarketMgrEventReset("trade::MarketMgrEvent", engine::Resets::kFeatures,
                                                 &MarketMgrEvent::Reset);

namespace {
// Between test cases: no handlers, no market, no lookups.
const engine::Resets::Entry kResetEntry("MarketMgr", engine::Resets::kFeatures + 1,
                                        [] { MarketMgr::Instance().Reset(); });
}  // namespace

MarketMgr& MarketMgr::Instance() {
  static MarketMgr instance;
  return instance;
}

// --- Life cycle --------------------------------------------------------------------------------

void MarketMgr::Init() {
  // Leaving the lists first lets Init run again without joining each handler twice, which would
  // record every successful trade twice.
  Shutdown();
  // JoinHandler returns the call that undoes its join. These calls are kept because Shutdown has
  // no other record of what to leave.
  leaveHandlers_ = {
      Net::JoinHandler(&MarketMgr::OnSEnterMarket),
      Net::JoinHandler(&MarketMgr::OnSLeaveMarket),
      Net::JoinHandler(&MarketMgr::OnSMarketBuy),
      Net::JoinHandler(&MarketMgr::OnSMarketSell),
      Net::JoinHandler(&MarketMgr::OnSMarketChanged),
      Net::JoinHandler(&MarketMgr::OnSMarketOpened),
      Net::JoinHandler(&MarketMgr::OnSMarketClosed),
      Net::JoinHandler(&MarketMgr::OnSEnterMarketMap),
      Net::JoinHandler(&MarketMgr::OnSLeaveMarketMap),
      Net::JoinHandler(&MarketMgr::OnSMarketDayChanged),
  };
  // Dropping the remembered id forces a rebuild even when the server is unchanged, so Init reads
  // the tables afresh.
  mLookupServerId.reset();
  ensureLookups();
}

void MarketMgr::Shutdown() {
  for (auto& leave : leaveHandlers_) leave();
  // Emptying the list makes a second Shutdown do nothing, which Init relies on at its first run,
  // when nothing has been joined yet.
  leaveHandlers_.clear();
}

// Handlers stay joined and no event is raised, so a panel that is still showing is not told that
// its data is gone. The lookup maps keep their old content until ensureLookups clears them; the
// queries that read them go through it first.
void MarketMgr::ClearRoleState() {
  mDicMarketInfos.clear();
  mBuyRankList.clear();
  mSellRankList.clear();
  mDicSubCategoryOpenTime.clear();
  mMarketRecordRoleInfos.clear();
  // The next session may be on another server, whose rows differ.
  mLookupServerId.reset();
}

void MarketMgr::Reset() {
  Shutdown();
  ClearRoleState();
  mDicMarketCfgIdListInCategory.clear();
  mDicItemId2MarketCfgId.clear();
  mDicGemId2MarketCfgId.clear();
}

namespace {

// The server whose rows count: the one the game server says the session is on, else the one
// chosen in the server list. They are the same server, except where several entries of a list
// lead to one game server (the local one), whose own id is then the one its market uses.
int SessionServerId() {
  // A session id of 0 counts as not known yet, and the choice in the server list takes its place.
  const int session = OnlineMgr::Ins().ServerId();
  return session != 0 ? session : ServerMgr::Instance().CurrentServerId();
}

}  // namespace

// Every query that reads the item, gem or category maps calls this first. That is why those
// queries are not const, and why list pointers handed out earlier must not be kept across a change
// of server or a reset.
void MarketMgr::ensureLookups() {
  const int serverId = SessionServerId();
  // An empty optional equals no int, not even 0, so after a reset the build runs whatever the
  // server id is.
  if (mLookupServerId == serverId) return;
  // Set before the rows are read: if the table has no list, the lookups stay empty and are not
  // tried again until the server changes or the id is reset.
  mLookupServerId = serverId;
  mDicItemId2MarketCfgId.clear();
  mDicGemId2MarketCfgId.clear();
  mDicMarketCfgIdListInCategory.clear();
  const auto* rows = cfg::MarketCfg::GetAllList();
  if (rows == nullptr) return;
  // An item id of -1 marks a gem row. When two rows of this server trade the same item or gem, the
  // later one in the table wins the lookup.
  for (const auto& row : *rows) {
    if (row->serverId != serverId) continue;
    if (row->itemCfgId == -1)
      mDicGemId2MarketCfgId[row->gemCfgId] = row->id;
    else
      mDicItemId2MarketCfgId[row->itemCfgId] = row->id;
  }
  for (const auto& row : *rows) {
    if (row->serverId != serverId) continue;
    auto& category = mDicMarketCfgIdListInCategory[row->category];
    // Every category met gets a -1 list even if it stays empty. GetMarketCfgIdListInCategory
    // answers nullptr for an empty list, so callers never see the difference.
    category.try_emplace(-1);
    if (row->subCategory < 0) {
      category[-1].push_back(row->id);
      continue;
    }
    const cfg::MarketCategoryCfg* categoryRow = cfg::MarketCategoryCfg::Get(row->category);
    // With 3 sub-categories the indexes 0 to 2 are accepted and 3 is logged and left out of the
    // tree. A category without a row counts 0, which rejects every non-negative index. A rejected
    // row can still be found by its item or gem, because the first loop has already filed it.
    const int subCount =
        categoryRow != nullptr ? static_cast<int>(categoryRow->listSubCategory.size()) : 0;
    if (row->subCategory > subCount - 1) {
      Error("market category " + std::to_string(row->category) + " do not have the " +
            std::to_string(row->subCategory) + " index sub category.");
      continue;
    }
    category[row->subCategory].push_back(row->id);
  }
}

// --- Queries -----------------------------------------------------------------------------------

const MarketMgr::MarketInfo* MarketMgr::GetMarketInfo(int marketCfgId) const {
  auto it = mDicMarketInfos.find(marketCfgId);
  return it == mDicMarketInfos.end() ? nullptr : &it->second;
}

// Goes from item to commodity through the tables and from commodity to state through what the
// server sent. The answer is therefore nullptr also for a tradable item while the market has not
// been entered or has been left.
const MarketMgr::MarketInfo* MarketMgr::GetMarketInfoForItemCfgId(int itemCfgId) {
  ensureLookups();
  auto it = mDicItemId2MarketCfgId.find(itemCfgId);
  return it == mDicItemId2MarketCfgId.end() ? nullptr : GetMarketInfo(it->second);
}

const MarketMgr::MarketInfo* MarketMgr::GetMarketInfoForGemCfgId(int gemCfgId) {
  ensureLookups();
  auto it = mDicGemId2MarketCfgId.find(gemCfgId);
  return it == mDicGemId2MarketCfgId.end() ? nullptr : GetMarketInfo(it->second);
}

// The pointer stays valid until the lookups are rebuilt or reset. The list comes from the tables
// alone, so an id in it may have no stored state.
const std::vector<int>* MarketMgr::GetMarketCfgIdListInCategory(int category, int subCategory) {
  ensureLookups();
  auto cat = mDicMarketCfgIdListInCategory.find(category);
  if (cat == mDicMarketCfgIdListInCategory.end()) return nullptr;
  auto sub = cat->second.find(subCategory);
  if (sub == cat->second.end() || sub->second.empty()) return nullptr;
  return &sub->second;
}

int MarketMgr::GetSubCategoryOpenTime(int category, int subCategory) const {
  auto cat = mDicSubCategoryOpenTime.find(category);
  if (cat == mDicSubCategoryOpenTime.end()) return 0;
  auto sub = cat->second.find(subCategory);
  return sub == cat->second.end() ? 0 : sub->second;
}

bool MarketMgr::IsSubCategoryFunctionOpen(int category, int subCategoryIdx) const {
  const cfg::MarketCategoryCfg* row = cfg::MarketCategoryCfg::Get(category);
  // The row is tested before the index, so a missing category is closed even for a negative index.
  if (row == nullptr) return false;
  // The commodities without a sub-category (a negative index) are gated by none.
  if (subCategoryIdx < 0) return true;
  if (subCategoryIdx >= static_cast<int>(row->listSubCategory.size())) return false;
  const int function = row->listSubCategory[static_cast<std::size_t>(subCategoryIdx)].function;
  // Function 0 means that the sub-category is tied to no function and is always open.
  return function == 0 || hub::Guide().IsFunctionOpen(function);
}

bool MarketMgr::IsCategoryFunctionOpen(int category) const {
  const cfg::MarketCategoryCfg* row = cfg::MarketCategoryCfg::Get(category);
  if (row == nullptr) return false;
  // Without this test the loop below would find nothing open and report a category with no
  // sub-categories as closed.
  if (row->listSubCategory.empty()) return true;
  for (int i = 0; i < static_cast<int>(row->listSubCategory.size()); ++i)
    if (IsSubCategoryFunctionOpen(category, i)) return true;
  return false;
}

MarketMgr::PriceChange MarketMgr::BuyChange(const MarketInfo& info) {
  return ChangeOf(info.buyPrice, info.todayInitBuyPrice);
}

MarketMgr::PriceChange MarketMgr::SellChange(const MarketInfo& info) {
  return ChangeOf(info.sellPrice, info.todayInitSellPrice);
}

// --- Requests ----------------------------------------------------------------------------------

bool MarketMgr::CanEnterMarketMap() {
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    Speak(TTS_IN_TEAM);
    return false;
  }
  if (CurrentMapType() != cfg::MapType::Normal) {
    Speak(TTS_IN_NOT_NORMAL);
    return false;
  }
  if (hub::Role().Level() >= cfg::Consts::MARKET_OPEN_LEVEL_LIMIT) return true;
  Speak(TTS_LEVEL_NOT_MEET);
  return false;
}

// Repeats the team and map tests of CanEnterMarketMap but logs instead of speaking, and adds the
// market function. The level is not tested here; CanEnterMarketMap covers it. True means that the
// request was sent; the server's answer arrives later in OnSEnterMarketMap.
bool MarketMgr::EnterMarketMap() {
  if (!FunctionOpen("EnterMarketMap")) return false;
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    Error("[MarketMgr.EnterMarketMap] can not enter when in team");
    return false;
  }
  if (CurrentMapType() != cfg::MapType::Normal) {
    Error("[MarketMgr.EnterMarketMap] can not enter when not from normal map");
    return false;
  }
  OnlineMgr::Ins().Send<SEnterMarketMap>(CEnterMarketMap{});
  return true;
}

bool MarketMgr::LeaveMarketMap() {
  if (!FunctionOpen("LeaveMarketMap")) return false;
  if (CurrentMapType() != cfg::MapType::Market) {
    Error("[MarketMgr.LeaveMarketMap] must in Market map");
    return false;
  }
  OnlineMgr::Ins().Send<SLeaveMarketMap>(CLeaveMarketMap{});
  return true;
}

bool MarketMgr::EnterMarket() {
  if (!FunctionOpen("EnterMarket") || !LevelReached("EnterMarket")) return false;
  OnlineMgr::Ins().Send<SEnterMarket>(CEnterMarket{});
  return true;
}

// The level is not asked for, unlike in EnterMarket. The stored commodities stay until the
// server's SLeaveMarket arrives.
bool MarketMgr::LeaveMarket() {
  if (!FunctionOpen("LeaveMarket")) return false;
  OnlineMgr::Ins().Send<SLeaveMarket>(CLeaveMarket{});
  return true;
}

bool MarketMgr::MarketBuy(int marketCfgId, int amount, int price) {
  if (!FunctionOpen("MarketBuy") || !LevelReached("MarketBuy")) return false;
  // Buying needs the stored state for its price, so it is refused until the server has sent this
  // commodity.
  const MarketInfo* info = GetMarketInfo(marketCfgId);
  if (info == nullptr) {
    Error("[MarketMgr.MarketBuy]do not have this market item, marketCfgId=", marketCfgId);
    return false;
  }
  const cfg::MarketCfg* row = RowOf(marketCfgId, "MarketBuy");
  if (row == nullptr) return false;
  if (amount > row->tradeLimit) {
    Error("[MarketMgr.MarketBuy]Greater than the maximum number of transactions , marketCfgId=",
          marketCfgId);
    return false;
  }
  // Has to come before the money check: a zero or negative amount would give a cost of zero or
  // less, which any purse covers.
  if (amount < 1) {
    Error("[MarketMgr.MarketBuy] illegal amount, amount=", amount);
    return false;
  }
  // Widened before multiplying: 100000 pieces at 50000 cost 5000000000, more than 32 bits can
  // hold. A currency other than copper or gold is not checked here, and the request goes out.
  const std::int64_t cost = std::int64_t{amount} * info->buyPrice;
  if (row->currency == cfg::Currency::Copper && hub::Role().Copper() < cost) {
    Error("[MarketMgr.MarketBuy]do not enough copper to buy this market item, marketCfgId=",
          marketCfgId);
    return false;
  }
  if (row->currency == cfg::Currency::Gold && hub::Role().Gold() < cost) {
    Error("[MarketMgr.MarketBuy]do not enough gold to buy this market item, marketCfgId=",
          marketCfgId);
    return false;
  }
  CMarketBuy req;
  req.marketCfgId = marketCfgId;
  req.amount = amount;
  req.price = price;
  OnlineMgr::Ins().Send<SMarketBuy>(req);
  return true;
}

// Works from the table row and the bag alone, so unlike MarketBuy it does not need the commodity's
// stored state. `price` is passed on without being compared with anything.
bool MarketMgr::MarketSell(int marketCfgId, int amount, int price) {
  if (!FunctionOpen("MarketSell") || !LevelReached("MarketSell")) return false;
  const cfg::MarketCfg* row = RowOf(marketCfgId, "MarketSell");
  if (row == nullptr) return false;
  if (amount > row->tradeLimit) {
    Error("[MarketMgr.MarketSell]Greater than the maximum number of transactions , marketCfgId=",
          marketCfgId);
    return false;
  }
  if (amount < 1) {
    Error("[MarketMgr.MarketSell] illegal amount, amount=", amount);
    return false;
  }
  // An item id of 1 or more selects the count of items in the bag; any lower value selects the
  // count of gems.
  if (row->itemCfgId >= 1) {
    if (hub::Bag().GetItemNum(row->itemCfgId) < amount) {
      Error("[MarketMgr.MarketSell] do not have enough item to sell, marketCfgId = " +
            std::to_string(marketCfgId) + ", itemCfgId = " + std::to_string(row->itemCfgId));
      return false;
    }
  } else if (hub::Bag().GetGemNum(row->gemCfgId) < amount) {
    Error("[MarketMgr.MarketSell] do not have enough gem to sell, marketCfgId = " +
          std::to_string(marketCfgId) + ", gemCfgId = " + std::to_string(row->gemCfgId));
    return false;
  }
  CMarketSell req;
  req.marketCfgId = marketCfgId;
  req.amount = amount;
  req.price = price;
  OnlineMgr::Ins().Send<SMarketSell>(req);
  return true;
}

// --- Server messages ---------------------------------------------------------------------------

void MarketMgr::OnSEnterMarket(SEnterMarket& msg) {
  // Built aside and then moved in, so commodities from an earlier visit that the server no longer
  // lists disappear instead of mingling with the new ones.
  std::map<int, MarketInfo> infos;
  for (const MarketInfo& info : msg.setMarketInfo) {
    // insert_or_assign reports false when the id was already present; by then the later entry has
    // replaced the earlier one.
    if (!infos.insert_or_assign(info.marketCfgId, info).second)
      Error("[MarketMgr.OnSEnterMarket] repeated market info, the later kept, marketCfgId=",
            info.marketCfgId);
  }
  mDicMarketInfos = std::move(infos);
  std::map<int, std::map<int, int>> openTimes;
  for (const MarketOpenTime& open : msg.setMarketOpenTime)
    openTimes[open.category][open.subCategory] = open.openTime;
  mDicSubCategoryOpenTime = std::move(openTimes);
  // Newest first, as every later trade is added; the server's order among equal times kept.
  std::vector<MarketRecordRoleInfo> records = msg.listMarketRecordRoleInfo;
  // Works on a copy, leaving the message as it came for other handlers. Sorting has to precede the
  // cut, or the newest trades could be the ones dropped: times 5, 9, 7 with a limit of 2 must
  // leave 9 and 7.
  std::stable_sort(records.begin(), records.end(),
                   [](const MarketRecordRoleInfo& x, const MarketRecordRoleInfo& y) {
                     return x.buyOrSellTime > y.buyOrSellTime;
                   });
  if (records.size() > RecordLimit()) records.resize(RecordLimit());
  mMarketRecordRoleInfos = std::move(records);
  // Raises OnMarketRankChanged, and so comes after all the stored data is in place; OnEnterMarket
  // follows last.
  rebuildRank();
  MarketEvent::OnEnterMarket.Raise();
}

// Clears just the commodities. Rankings, opening times and trades remain, so an id taken from a
// ranking may have no MarketInfo afterwards, and no event announces it.
void MarketMgr::OnSLeaveMarket(SLeaveMarket& /*msg*/) {
  mDicMarketInfos.clear();
}

// New trades go to the front in order of arrival, without comparing times, and the oldest falls
// off the end. With a limit of 0 the record is added and dropped at once.
void MarketMgr::addRecord(const MarketRecordRoleInfo& record) {
  mMarketRecordRoleInfos.insert(mMarketRecordRoleInfos.begin(), record);
  if (mMarketRecordRoleInfos.size() > RecordLimit()) mMarketRecordRoleInfos.resize(RecordLimit());
}

void MarketMgr::OnSMarketBuy(SMarketBuy& msg) {
  if (msg.result == SMarketBuy::Success) addRecord(msg.MarketRecordRoleInfo);
  // Raised for refusals as well, so listeners have to look at `result`. On success the new trade
  // is already in the list.
  MarketMgrEvent::OnMarketBuy.Raise(msg);
}

void MarketMgr::OnSMarketSell(SMarketSell& msg) {
  if (msg.result == SMarketSell::Success) addRecord(msg.MarketRecordRoleInfo);
  // Raised before the guide's commodity is erased below, so listeners can still look it up while
  // they handle the sale. A MARKET_CFG_ID_GUIDE of 0 or less switches that removal off.
  MarketEvent::OnMarketSell.Raise(MarketSellAnswer{msg.marketCfgId, msg.amount, msg.result});
  // The beginner guide sells its own commodity once; afterwards the market no longer offers
  // it to the guide's panels. A sale of that commodity outside the guide keeps it.
  if (msg.marketCfgId == cfg::Consts::MARKET_CFG_ID_GUIDE && msg.marketCfgId > 0 &&
      hub::Guide().IsGuiding())
    mDicMarketInfos.erase(msg.marketCfgId);
}

// Also adds a commodity that was not stored before. Listeners hear OnMarketRankChanged first, from
// rebuildRank, and then OnMarketChanged with the id.
void MarketMgr::OnSMarketChanged(SMarketChanged& msg) {
  const int id = msg.marketInfo.marketCfgId;
  mDicMarketInfos.insert_or_assign(id, msg.marketInfo);
  rebuildRank();
  MarketMgrEvent::OnMarketChanged.Raise(id);
}

// Sets the flag of a commodity already stored. For an unknown id there is no price to build an
// entry from, so it is logged and no event is raised.
void MarketMgr::OnSMarketOpened(SMarketOpened& msg) {
  auto it = mDicMarketInfos.find(msg.marketCfgId);
  if (it == mDicMarketInfos.end()) {
    Error("[MarketMgr.OnSMarketOpened]do not have market info, marketCfgId = ", msg.marketCfgId);
    return;
  }
  it->second.opened = true;
  MarketMgrEvent::OnMarketOpened.Raise(msg.marketCfgId);
}

void MarketMgr::OnSMarketClosed(SMarketClosed& msg) {
  auto it = mDicMarketInfos.find(msg.marketCfgId);
  if (it == mDicMarketInfos.end()) {
    Error("[MarketMgr.OnSMarketClosed]do not have market info, marketCfgId = ", msg.marketCfgId);
    return;
  }
  it->second.opened = false;
  MarketMgrEvent::OnMarketClosed.Raise(msg.marketCfgId);
}

void MarketMgr::OnSEnterMarketMap(SEnterMarketMap& msg) {
  MarketMgrEvent::OnEnterMarketMap.Raise(msg.result);
}

void MarketMgr::OnSLeaveMarketMap(SLeaveMarketMap& /*msg*/) {}

// The current prices become the new day's opening prices. Every difference is then 0, so the
// rebuild leaves both rankings empty until a price moves. OnMarketChanged is not raised; listeners
// learn of the new day through OnMarketRankChanged.
void MarketMgr::OnSMarketDayChanged(SMarketDayChanged& /*msg*/) {
  for (auto& [id, info] : mDicMarketInfos) {
    info.todayInitSellPrice = info.sellPrice;
    info.todayInitBuyPrice = info.buyPrice;
  }
  rebuildRank();
}

// Rebuilds both lists from the stored prices, so it must run after they change. A buy price of 80
// that opened at 100 enters the falls with diff 20 and base 100. The two lists look at different
// prices, so one commodity can stand in both. The event is raised on each run, even when the order
// stayed the same.
void MarketMgr::rebuildRank() {
  std::vector<Move> falls, rises;
  for (const auto& [id, info] : mDicMarketInfos) {
    // A commodity without a row of the table cannot say whether its price floats.
    const cfg::MarketCfg* row = cfg::MarketCfg::Get(id);
    if (row == nullptr || row->fixedPrice) continue;
    if (info.buyPrice < info.todayInitBuyPrice)
      falls.push_back(
          {id, std::int64_t{info.todayInitBuyPrice} - info.buyPrice, info.todayInitBuyPrice});
    if (info.sellPrice > info.todayInitSellPrice)
      rises.push_back(
          {id, std::int64_t{info.sellPrice} - info.todayInitSellPrice, info.todayInitSellPrice});
  }
  mBuyRankList = Ranked(std::move(falls));
  mSellRankList = Ranked(std::move(rises));
  MarketMgrEvent::OnMarketRankChanged.Raise();
}

engine::Event<const market::msg::SMarketBuy&> MarketMgrEvent::OnMarketBuy{
    "MarketMgrEvent.OnMarketBuy"};
engine::Event<int> MarketMgrEvent::OnMarketChanged{"MarketMgrEvent.OnMarketChanged"};
engine::Event<int> MarketMgrEvent::OnMarketOpened{"MarketMgrEvent.OnMarketOpened"};
engine::Event<int> MarketMgrEvent::OnMarketClosed{"MarketMgrEvent.OnMarketClosed"};
engine::Event<int> MarketMgrEvent::OnEnterMarketMap{"MarketMgrEvent.OnEnterMarketMap"};
engine::Event<> MarketMgrEvent::OnMarketRankChanged{"MarketMgrEvent.OnMarketRankChanged"};

}  // namespace trade
