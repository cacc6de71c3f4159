/*
 * Holds the goods on offer, keyed by id, and the purchase records, newest first. Init joins five
 * message handlers, which fill and change both stores; Shutdown undoes the joins and leaves the
 * data. Buy reads that state and the goods table to accept or refuse a request but changes nothing
 * itself: the stock falls when onSBuy handles the answer. Handlers update the stored offer before
 * they raise an event, so a listener that queries the manager sees the new stock. onSShop replaces
 * both stores without raising an event.
 */
#include "features/trade/ShopManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/TaskEnums.h"
#include "config/TradeEnums.h"
#include "config/TradeTables.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace shop::msg;

namespace trade {

void ShopEvents::Reset() {
  OnDataChange.Clear();
  OnBuySuccess.Clear();
  OnRefreshTimes.Clear();
  OnRemoveGoods.Clear();
}
const engine::Resets::Entry kShopEventsReset("trade::ShopEvents", engine::Resets::kFeatures,
                                             &ShopEvents::Reset);

namespace {

// Between test cases: no handlers, no offer, no records.
const engine::Resets::Entry kResetEntry("ShopManager", engine::Resets::kFeatures + 1,
                                        [] { ShopManager::Instance().Reset(); });

// Seconds as a double, rounded half to even and held to the int32 range.
std::int32_t ToInt32(double seconds) {
  const double r = std::nearbyint(seconds);
  // The limits are tested before the cast, because converting a double outside the int32 range is
  // undefined behaviour.
  if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

double SecondsOf(engine::Device::TimePoint t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// The text of `code` in a table of text ids by code; empty, without a lookup, outside it.
template <std::size_t N>
std::string Name(const int (&texts)[N], int code, bool isTTS) {
  // N comes from the array, so the bound follows the table: with ten currency texts, code 9 is
  // found and code 10 gives an empty string.
  if (code < 0 || code >= static_cast<int>(N)) return {};
  const int id = texts[code];
  return isTTS ? Utils::GetTTSText(id) : Utils::GetString(id);
}

}  // namespace

ShopManager& ShopManager::Instance() {
  static ShopManager instance;
  return instance;
}

// --- Life cycle --------------------------------------------------------------------------------

void ShopManager::Init() {
  // Assigning the new list would drop the old leave functions uncalled, and those joins could no
  // longer be undone, so a repeated Init leaves them first.
  Shutdown();
  leaveHandlers_ = {
      Net::JoinHandler(&ShopManager::onSShop),
      Net::JoinHandler(&ShopManager::onSAddGoodToShop),
      Net::JoinHandler(&ShopManager::onSBuy),
      Net::JoinHandler(&ShopManager::onSChangeGoodsNum),
      Net::JoinHandler(&ShopManager::onSRemoveGoods),
  };
}

void ShopManager::Shutdown() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// No event is raised here, so an open panel is not told. Pointers got from GetShopGoodInfo are
// invalid afterwards.
void ShopManager::ClearRoleState() {
  goods.clear();
  mShopRecordRoleInfos.clear();
}

void ShopManager::Reset() {
  Shutdown();
  ClearRoleState();
}

// --- Buying ------------------------------------------------------------------------------------

ShopManager::BuyResult ShopManager::Buy(int id, int number) {
  const cfg::ShopCfg* row = cfg::ShopCfg::Get(id);
  if (row == nullptr) {
    // Only goods the panel listed from the table are bought; an id without a row is refused
    // rather than read.
    engine::Log::Error("[ShopManager.Buy]shopCfg not exist, id=" + std::to_string(id));
    return BuyResult::NotOffered;
  }
  if (row->shopType != cfg::ShopTypeCfg::NpcShop && row->shopType != cfg::ShopTypeCfg::GloryShop &&
      !hub::Guide().IsFunctionOpen(cfg::Function::Shop)) {
    engine::Log::Error("[ShopManager.Buy]shop function is not open yet.");
    return BuyResult::FunctionClosed;
  }
  auto it = goods.find(id);
  if (it == goods.end()) return BuyResult::NotOffered;
  // Only -1 is unlimited; any other stock below the amount (a negative one too) is short.
  if (it->second.leftAmount != COUNTLESS && it->second.leftAmount < number) {
    engine::Log::Error("[ShopManager.Buy]shop buy number is short.");
    return BuyResult::NumberShort;
  }
  // One factor is widened before the multiplication: 100000 units at 50000 make 5000000000, which
  // a 32-bit product could not hold.
  const std::int64_t cost = static_cast<std::int64_t>(number) * row->currencyNumber;
  if (!hub::Role().MoneyEnough(row->currencyType, cost)) {
    engine::Log::Error("[ShopManager.Buy]Money not Enough");
    return BuyResult::MoneyShort;
  }
  CBuy msg;
  msg.id = id;
  msg.num = number;
  // Sent says that the request went out, not that the goods were bought. The stored stock stays as
  // it is until onSBuy lowers it.
  OnlineMgr::Ins().Send<SBuy>(msg);
  return BuyResult::Sent;
}

// --- Names and queries -------------------------------------------------------------------------

std::string ShopManager::GetCurrencyType(int CurrencyType, bool isTTS) {
  // By cfg::Currency code 0 .. 9.
  static constexpr int kTexts[] = {
      TTS_PROPERTY_COPPER,     TTS_PROPERTY_SILVER,   TTS_PROPERTY_GOLD,        TTS_PROPERTY_GLORY,
      TTS_PROPERTY_YEZI,       TTS_PROPERTY_BULLY,    TTS_PROPERTY_BROTHERHOOD, TTS_PROPERTY_KIND,
      TTS_PROPERTY_DREAMPOINT, TTS_PROPERTY_DREAMCOIN};
  // The position in the table is the code, so the order matters: code 1 is silver with text 1526,
  // although gold has the smaller id 1524.
  return Name(kTexts, CurrencyType, isTTS);
}

std::string ShopManager::GetShopName(int shopType, bool isTTS) {
  // By cfg::ShopTypeCfg code 0 .. 6; the diamond and weekly kinds have no name here.
  static constexpr int kTexts[] = {TTS_HOT_SHOP, TTS_ACTIVITY_SHOP, TTS_ONCE_SHOP,  TTS_GOOD_SHOP,
                                   TTS_NPC_SHOP, TTS_GLORY_SHOP,    TTS_BETTER_SHOP};
  return Name(kTexts, shopType, isTTS);
}

// A record names its goods but not the currency, which is looked up in the goods' row; a record
// without a row is left out.
std::vector<ShopRecordRoleInfo> ShopManager::GetShopRecordRoleInfos(int currency) const {
  std::vector<ShopRecordRoleInfo> out;
  for (const ShopRecordRoleInfo& r : mShopRecordRoleInfos) {
    const cfg::ShopCfg* row = cfg::ShopCfg::Get(r.shopCfgId);
    if (row != nullptr && row->currencyType == currency) out.push_back(r);
  }
  return out;
}

std::vector<int> ShopManager::GetGoodIdList() const {
  std::vector<int> out;
  out.reserve(goods.size());
  for (const auto& [id, g] : goods) out.push_back(id);
  return out;
}

// The pointer leads into the map. Adding or removing other goods leaves it valid, but it dangles
// once this goods is removed, the offer is cleared or onSShop replaces the map.
const ShopGoods* ShopManager::GetShopGoodInfo(int shopId) const {
  auto it = goods.find(shopId);
  return it == goods.end() ? nullptr : &it->second;
}

std::int32_t ShopManager::GetTimeStamp() {
  return ToInt32(SecondsOf(engine::Device::LocalNow()));
}

std::int32_t ShopManager::GetTimeStampUTC() {
  return ToInt32(SecondsOf(engine::Device::UtcNow()));
}

// --- Server messages ---------------------------------------------------------------------------

void ShopManager::onSShop(SShop& msg) {
  std::map<int, ShopGoods> fresh(msg.goods.begin(), msg.goods.end());
  std::vector<ShopRecordRoleInfo> records;
  for (const ShopRecordRoleInfo& r : msg.listShopRecordRoleInfo)
    if (r.shopCfgId != 0) records.push_back(r);
  const int cap = cfg::Consts::SHOP_OR_MARKET_RECORD_MAX_NUM;
  // The front of the list is kept: with a limit of 3, five records shrink to the first three. A
  // negative limit cuts nothing.
  if (cap >= 0 && static_cast<int>(records.size()) > cap) records.resize(cap);
  goods.swap(fresh);
  mShopRecordRoleInfos.swap(records);
}

void ShopManager::onSAddGoodToShop(SAddGoodToShop& msg) {
  // Counted in 64 bits so that the sum below cannot overflow before it is held to the int32 range.
  std::int64_t left = msg.num;
  auto it = goods.find(msg.id);
  if (it != goods.end()) {
    // Unlimited stays unlimited; a stock of 0 or more grows by the added units.
    if (it->second.leftAmount == COUNTLESS)
      left = COUNTLESS;
    else if (it->second.leftAmount >= 0)
      left = static_cast<std::int64_t>(it->second.leftAmount) + msg.num;
  }
  if (left < 0) left = COUNTLESS;
  if (left > std::numeric_limits<std::int32_t>::max())
    left = std::numeric_limits<std::int32_t>::max();
  // The end and refresh times are taken from the message for a top-up as well, replacing the
  // stored ones.
  goods[msg.id] = ShopGoods{msg.endTime, static_cast<std::int32_t>(left), msg.refreshTime};
  ShopEvents::OnDataChange.Raise(msg.id, static_cast<int>(left));
}

void ShopManager::onSBuy(SBuy& msg) {
  auto it = goods.find(msg.id);
  if (it == goods.end()) {
    engine::Log::Warning("[ShopManager.onSBuy] goods not on offer, id=" + std::to_string(msg.id));
  } else if (it->second.leftAmount != COUNTLESS) {
    // Never below 0: a negative stock would read as unlimited.
    it->second.leftAmount = std::max(0, it->second.leftAmount - msg.num);
  }
  // Raised before the record is stored, so a handler that reads the records now does not find this
  // purchase yet. Goods no longer on offer raise it too.
  ShopEvents::OnBuySuccess.Raise(msg.id, msg.num);
  if (msg.shopRecordRoleInfo.shopCfgId == 0) return;
  // The newest goes to the front and the loop below trims from the back: with a limit of 3 and
  // three records held, the oldest goes.
  mShopRecordRoleInfos.insert(mShopRecordRoleInfos.begin(), msg.shopRecordRoleInfo);
  const int cap = std::max(0, cfg::Consts::SHOP_OR_MARKET_RECORD_MAX_NUM);
  while (static_cast<int>(mShopRecordRoleInfos.size()) > cap) mShopRecordRoleInfos.pop_back();
}

void ShopManager::onSChangeGoodsNum(SChangeGoodsNum& msg) {
  // Amounts are set, not added: 5 left and a new 2 give 2. Goods not held are skipped, as the
  // message has no end or refresh time for an offer.
  for (const auto& [id, left] : msg.goods) {
    auto it = goods.find(id);
    if (it == goods.end()) {
      engine::Log::Warning("[ShopManager.onSChangeGoodsNum] goods not on offer, id=" +
                           std::to_string(id));
      continue;
    }
    it->second.leftAmount = left;
  }
  ShopEvents::OnRefreshTimes.Raise();
}

void ShopManager::onSRemoveGoods(SRemoveGoods& msg) {
  goods.erase(msg.id);
  ShopEvents::OnRemoveGoods.Raise(msg.id);
}

engine::Event<int, int> ShopEvents::OnDataChange{"ShopEvents.OnDataChange"};
engine::Event<int, int> ShopEvents::OnBuySuccess{"ShopEvents.OnBuySuccess"};
engine::Event<> ShopEvents::OnRefreshTimes{"ShopEvents.OnRefreshTimes"};
engine::Event<int> ShopEvents::OnRemoveGoods{"ShopEvents.OnRemoveGoods"};

}  // namespace trade
