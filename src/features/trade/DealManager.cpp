/*
 * Keeps the client's copy of the player-to-player trade: own sales, joined auctions, the welfare
 * lists, the deal records and the page being browsed. A request method checks what it can locally,
 * sends, and returns; the lists change later, when the matching reply or a server notice reaches
 * its OnS handler. A handler updates its list first and raises its event afterwards, so listeners
 * can query the manager at once. Init must run before replies can be heard, and sales are held by
 * shared pointer with their remaining time already turned into a deadline.
 */
#include "features/trade/DealManager.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "app/KongfuSoulScore.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/ItemEnums.h"
#include "config/KongfuTables.h"
#include "config/TaskEnums.h"
#include "config/TradeTables.h"
#include "engine/Clock.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/DealEvents.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "login/CheckedRequests.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace deal::msg;

namespace trade {

namespace {

using requests::Refuse;

// Sends a checked request awaiting its reply of class Reply; answers true (it went).
template <class Reply, class Request>
bool Send(const Request& req) {
  return requests::SendAwaiting<Reply>(req);
}

// The start-up clock's whole seconds now.
std::int64_t WholeSeconds() {
  // The cast drops the fraction. Storing and reading a deadline both go through here, so the two
  // sides agree on the unit.
  return static_cast<std::int64_t>(engine::Clock::RealTime());
}

// The received sales as the manager's records, each surplusTime turned into its deadline.
std::vector<DealManager::DealPtr> Stored(std::vector<MsgDeal>& received) {
  // Moves the sales out of the message, which is spent afterwards. Remaining time becomes a fixed
  // point on the start-up clock, so nothing has to count down: 300 seconds left, received at 1200,
  // is stored as 1500, and GetSurplusSeconds at 1260 gives 240. The sum is clamped because the
  // field is an int.
  std::vector<DealManager::DealPtr> out;
  out.reserve(received.size());
  for (MsgDeal& deal : received) {
    deal.surplusTime = engine::ClampTo<int>(deal.surplusTime + WholeSeconds());
    out.push_back(std::make_shared<MsgDeal>(std::move(deal)));
  }
  return out;
}

// Removes the first sale of `dealId` from `list`; nothing when none is there.
void RemoveFirst(std::vector<DealManager::DealPtr>& list, std::int64_t dealId) {
  // A notice may name a sale that was never loaded or has already gone, so a missing id is not an
  // error.
  auto it = std::find_if(list.begin(), list.end(),
                         [dealId](const DealManager::DealPtr& d) { return d->dealId == dealId; });
  if (it != list.end()) list.erase(it);
}

// The result shares the record with the list: a change made through it shows in the list too. Null
// when the id is absent.
DealManager::DealPtr FindFirst(const std::vector<DealManager::DealPtr>& list, std::int64_t dealId) {
  for (const auto& d : list)
    if (d->dealId == dealId) return d;
  return nullptr;
}

// The kind of good of a kind of joined auctions (1 to 5; any other value: kongfu souls).
int DropTypeOfAuction(int auctionType) {
  // SkyWelfareAuction has no kind of good here; GetMyAuctionDealList answers it before calling
  // this, since it would otherwise fall into the default.
  switch (auctionType) {
    case DealManager::RoomDecoAuction:
      return cfg::DropType::RoomDeco;
    case DealManager::RoomDesignAuction:
      return cfg::DropType::RoomDesign;
    case DealManager::ItemAuction:
      return cfg::DropType::Item;
    case DealManager::JewelryAuction:
      return cfg::DropType::Jewelry;
    default:
      return cfg::DropType::KongfuSoul;
  }
}

// The combat score of a soul's current rolls; a roll without its property row counts 0.
int SoulCombat(const kongfusoul::msg::KongfuSoul& soul) {
  return engine::ClampTo<int>(kongfusoul::CurrentScore(soul, "DealManager.GetOneDealCombat"));
}

// Between test cases: no handlers, no lists, no index.
const engine::Resets::Entry kResetEntry("DealManager", engine::Resets::kFeatures + 1,
                                        [] { DealManager::Instance().Reset(); });

}  // namespace

DealManager& DealManager::Instance() {
  static DealManager instance;
  return instance;
}

// --- Life cycle --------------------------------------------------------------------------------

void DealManager::Init() {
  // Leaves any handlers of an earlier Init first, so a repeated call does not register them twice.
  Shutdown();
  // Each SetHandler result is kept as the call that undoes that registration; Shutdown runs them.
  // A new server message needs its row here, or its handler is not reached.
  leaveHandlers_ = {
      Net::SetHandler(&DealManager::OnSGetMySellDeal),
      Net::SetHandler(&DealManager::OnSGetMyAuctionDeal),
      Net::SetHandler(&DealManager::OnSGetMyDealRecord),
      Net::SetHandler(&DealManager::OnSPutaway),
      Net::SetHandler(&DealManager::OnSOutawayer),
      Net::SetHandler(&DealManager::OnSOutawayed),
      Net::SetHandler(&DealManager::OnSAuction),
      Net::SetHandler(&DealManager::OnSCancelAuction),
      Net::SetHandler(&DealManager::OnSDealBuyer),
      Net::SetHandler(&DealManager::OnSDealBuyed),
      Net::SetHandler(&DealManager::OnSConversionGold),
      Net::SetHandler(&DealManager::OnSAuctionDisappear),
      Net::SetHandler(&DealManager::OnSSellDisappear),
      Net::SetHandler(&DealManager::OnSNotAuctionDealList),
      Net::SetHandler(&DealManager::OnSAuctionDealList),
      Net::SetHandler(&DealManager::OnSSkyWelfareDisappear),
      Net::SetHandler(&DealManager::OnSSkyWelfareDealList),
      Net::SetHandler(&DealManager::OnSGetMyAuctionSkyWelfareDeal),
      Net::SetHandler(&DealManager::OnSMySkyWelfareDisappear),
  };
  buildCategoryIndex();
}

void DealManager::Shutdown() {
  // Only the handlers go; the lists stay as they are. Clearing the vector keeps a second Shutdown
  // from undoing the same registrations again.
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// Empties what belongs to one role. The handlers and the category index stay, because the index
// comes from the configuration and is the same for any role.
void DealManager::ClearRoleState() {
  skyWelfareDeals.clear();
  mySkyWelfareDeals.clear();
  mySellDeals.clear();
  myAuctionDeals.clear();
  myDealRecords.clear();
  currentDeals.clear();
}

void DealManager::Reset() {
  Shutdown();
  ClearRoleState();
  mDealCategoryId2DealCfgId.clear();
}

// Maps a leaf category to the ids of its goods in table order. The leaves are entered first, so a
// leaf without goods still has an empty list, and a row whose finalMenu is no leaf is left out.
// With leaf 12 and rows 3 and 7 pointing at it, the entry is 12: 3, 7.
void DealManager::buildCategoryIndex() {
  std::map<int, std::vector<int>> index;
  if (const auto* categories = cfg::DealCategoryCfg::GetAllList()) {
    for (const auto& row : *categories)
      if (cfg::DealCategoryCfg::IsLeaf(*row)) index.try_emplace(row->id);
  }
  if (const auto* rows = cfg::DealCfg::GetAllList()) {
    for (const auto& row : *rows) {
      auto leaf = index.find(row->finalMenu);
      if (leaf != index.end()) leaf->second.push_back(row->id);
    }
  }
  // The index is built aside and swapped in whole, so a rebuild leaves nothing of the old one. A
  // missing table just gives fewer or no entries.
  mDealCategoryId2DealCfgId.swap(index);
}

// --- Requests ----------------------------------------------------------------------------------

bool DealManager::GetMySellDeal() {
  return Send<SGetMySellDeal>(CGetMySellDeal{});
}

bool DealManager::GetMyAuctionDeal() {
  return Send<SGetMyAuctionDeal>(CGetMyAuctionDeal{});
}

bool DealManager::GetMyDealRecord() {
  return Send<SGetMyDealRecord>(CGetMyDealRecord{});
}

// The checks run from cheap to specific: the number, then the configuration row, then possession
// of the good. The row must be found before the switch, which reads its dealType. A refused check
// returns false and nothing is sent.
bool DealManager::Putaway(int dealCfgId, std::int64_t instanceId, int number, int sellPrice) {
  if (Refuse(number < 1, "[DealManager.Putaway] role want to sell number <= 0.")) return false;
  const cfg::DealCfg* row = cfg::DealCfg::Get(dealCfgId);
  if (Refuse(row == nullptr, "[DealManager.Putaway] this item or kongfusoul not deal."))
    return false;
  switch (row->dealType) {
    case cfg::DropType::Item:
      if (Refuse(hub::Bag().GetItemNum(row->cfgId) < number,
                 "[DealManager.Putaway] role want to sell item not enough number."))
        return false;
      break;
    // For example, instanceId 4294967301 (2^32 + 5) is looked up as piece 5. Just the lookup is
    // narrowed; the request below carries the full 64-bit id.
    case cfg::DropType::Jewelry:
      // Jewelry instance ids are int32: the low 32 bits name the piece.
      if (Refuse(!hub::Bag().HasJewelry(static_cast<std::int32_t>(
                     static_cast<std::uint32_t>(static_cast<std::uint64_t>(instanceId)))),
                 "[DealManager.Putaway] role want to sell jewelry not in bag."))
        return false;
      break;
    case cfg::DropType::KongfuSoul:
      if (Refuse(!hub::Skills().HasKongfuSoulInBag(instanceId),
                 "[DealManager.Putaway] role want to sell kongfuSoul not in bag."))
        return false;
      break;
    default:
      break;  // room designs, decorations, gems: the server checks them
  }
  CPutaway req;
  req.dealCfgId = dealCfgId;
  req.instanceId = instanceId;
  req.sellNumber = number;
  req.sellPrice = sellPrice;
  return Send<SPutaway>(req);
}

// The check reads the local list, so the own sales must have been loaded by GetMySellDeal; before
// that any id is refused.
bool DealManager::Outaway(std::int64_t dealId) {
  if (Refuse(FindFirst(mySellDeals, dealId) == nullptr,
             "[DealManager.Outaway] role not sell this dealId."))
    return false;
  COutaway req;
  req.dealId = dealId;
  return Send<SOutawayer>(req);
}

// Joined auctions are known from the last SGetMyAuctionDeal less later removals, so this check is
// as fresh as that list; the reply's result has the final word.
bool DealManager::Auction(std::int64_t dealId) {
  if (Refuse(myAuctionDeals.count(dealId) != 0,
             "[DealManager.Auction] role already auction this dealId."))
    return false;
  CAuction req;
  req.dealId = dealId;
  return Send<SAuction>(req);
}

// Nothing is checked locally. The auction leaves myAuctionDeals when a successful reply arrives,
// not here.
bool DealManager::CancelAuction(std::int64_t dealId) {
  CCancelAuction req;
  req.dealId = dealId;
  return Send<SCancelAuction>(req);
}

bool DealManager::DealBuy(std::int64_t dealId) {
  CDealBuy req;
  req.dealId = dealId;
  return Send<SDealBuyer>(req);
}

// Accepts 1 up to the gold leaf the role holds, both ends included. The amount travels in the
// field diamondNumber.
bool DealManager::ConversionGold(int goldLeaf) {
  if (Refuse(goldLeaf <= 0 || goldLeaf > hub::Role().GoldLeaf(),
             "[DealManager.ConversionGold] goldLeaf <= 0 or more than role have."))
    return false;
  CConversionGold req;
  req.diamondNumber = goldLeaf;
  return Send<SConversionGold>(req);
}

bool DealManager::GetNotAuctionDealList(const std::vector<int>& dealCfgIds, int page) {
  // Only a request for a single good is checked against the table. An empty list or several ids go
  // to the server as they are.
  if (Refuse(dealCfgIds.size() == 1 && cfg::DealCfg::Get(dealCfgIds.front()) == nullptr,
             "[DealManager.GetNotAuctionDealList] this dealCfgId is not exist."))
    return false;
  CNotAuctionDealList req;
  req.dealCfgId.assign(dealCfgIds.begin(), dealCfgIds.end());
  req.page = page;
  return Send<SNotAuctionDealList>(req);
}

bool DealManager::GetAuctionDealList(int dropType, int page) {
  CAuctionDealList req;
  req.dropType = dropType;
  req.page = page;
  return Send<SAuctionDealList>(req);
}

bool DealManager::GetSkyWelfareDealList() {
  return Send<SSkyWelfareDealList>(CSkyWelfareDealList{});
}

bool DealManager::GetMyAuctionSkyWelfareDeal() {
  return Send<SGetMyAuctionSkyWelfareDeal>(CGetMyAuctionSkyWelfareDeal{});
}

// --- Queries -----------------------------------------------------------------------------------

std::vector<DealManager::RecordPtr> DealManager::GetMyDealRecordList() const {
  // Sorts a copy, newest first, so the stored order stays as received. The stable sort keeps
  // records of equal dealTime in that received order.
  std::vector<RecordPtr> out = myDealRecords;
  std::stable_sort(out.begin(), out.end(), [](const RecordPtr& a, const RecordPtr& b) {
    return a->dealTime > b->dealTime;
  });
  return out;
}

std::vector<DealManager::DealPtr> DealManager::GetMyAuctionDealList(int auctionType) const {
  // The welfare list is returned in the server's order, without the filter and sort below.
  if (auctionType == SkyWelfareAuction) return mySkyWelfareDeals;
  const int dropType = DropTypeOfAuction(auctionType);
  std::vector<DealPtr> out;
  for (const auto& [id, deal] : myAuctionDeals)
    if (deal->dropType == dropType) out.push_back(deal);
  // Soonest to end comes first. surplusTime is a deadline by now, so comparing it needs no clock,
  // and the dealId settles ties so that the order does not waver between calls.
  std::sort(out.begin(), out.end(), [](const DealPtr& a, const DealPtr& b) {
    if (a->surplusTime != b->surplusTime) return a->surplusTime < b->surplusTime;
    return a->dealId < b->dealId;
  });
  return out;
}

std::int64_t DealManager::GetSurplusSeconds(const MsgDeal& deal) {
  // A deadline already passed gives 0, never a negative count.
  return std::max<std::int64_t>(0, deal.surplusTime - WholeSeconds());
}

// An item's sellPrice is per piece: 3 pieces at 50 give 150. Other goods, and welfare sales of any
// kind, cost sellPrice as it stands. The price is widened to 64 bits before multiplying, so the
// product does not overflow an int.
std::int64_t DealManager::GetDealPrice(const MsgDeal& deal, bool welfare) {
  const std::int64_t price = deal.sellPrice;
  if (welfare || deal.dropType != cfg::DropType::Item) return price;
  return price * deal.item.number;
}

std::int64_t DealManager::GetConversionGold(std::int64_t diamonds) {
  const cfg::DealConstCfg* constants = cfg::DealConstCfg::First();
  if (constants == nullptr || diamonds <= 0 || constants->convertGoldRatio <= 0) return 0;
  // The ratio is in hundredths, and adding 99 before dividing rounds up: 3 diamonds at a ratio of
  // 250 make 750 hundredths, and 849 / 100 gives 8. Zero or negative input, or a missing constants
  // row, has already returned 0.
  const std::int64_t hundredths = diamonds * constants->convertGoldRatio;
  return (hundredths + 99) / 100;
}

int DealManager::GetOneDealCombat(const MsgDeal& deal) {
  // Only a kongfu soul has a combat score; 0 stands for no score with other goods.
  if (deal.dropType != cfg::DropType::KongfuSoul) return 0;
  return SoulCombat(deal.kongfuSoul);
}

int DealManager::GetOneKongfuSoulRecommendPrice(const kongfusoul::msg::KongfuSoul& kongfuSoul) {
  const cfg::KongfuSoulCfg* row = cfg::KongfuSoulCfg::Get(kongfuSoul.kongfuSoulCfgId);
  if (row == nullptr) return 0;
  // The price table is asked by the number of rolls, fixed and random together: 2 fixed and 3
  // random count as 5.
  const auto properties =
      static_cast<std::int32_t>(kongfuSoul.fixedSoul.size() + kongfuSoul.randomSoul.size());
  return engine::ClampTo<int>(cfg::DealKongfuSoulRPCfg::RecommendedPrice(
      row->level, row->quality, properties, SoulCombat(kongfuSoul)));
}

// Priced by the design's room quality and the number of decoration positions it holds; a design
// without a configuration row gives 0.
int DealManager::GetOneRoomDesignRecommendPrice(const home::msg::RoomDesignInfo& roomDesign) {
  const cfg::RoomDesignCfg* row = cfg::RoomDesignCfg::Get(roomDesign.roomDesignCfgId);
  if (row == nullptr) return 0;
  return cfg::DealRoomDesignRPCfg::RecommendedPrice(
      row->roomQuality, static_cast<std::int32_t>(roomDesign.mapDecoPosInfo.size()));
}

bool DealManager::IsJewelryOpen() {
  // Both must hold: the build-wide switch and the function being open in the guide. With the
  // switch off the guide is not asked.
  return cfg::Consts::JEWELRY_IS_OPEN_INTENSITY &&
         hub::Guide().IsFunctionOpen(cfg::Function::Jewelry);
}

bool DealManager::CanDeal(int dropType, int cfgId) {
  // Looks the good up by its kind and its own configuration id, unlike Putaway, which takes the id
  // of the DealCfg row.
  return cfg::DealCfg::Find(dropType, cfgId) != nullptr;
}

// --- Server messages ---------------------------------------------------------------------------

void DealManager::OnSGetMySellDeal(SGetMySellDeal& msg) {
  // Replaces the whole list, so sales missing from the reply disappear. The message is taken by
  // non-const reference because Stored moves its sales out.
  mySellDeals = Stored(msg.sellDeal);
  DealEvents::OnGetMySellDeal.Raise();
}

void DealManager::OnSGetMyAuctionDeal(SGetMyAuctionDeal& msg) {
  std::map<std::int64_t, DealPtr> joined;
  for (DealPtr& deal : Stored(msg.auctionDeal)) {
    const std::int64_t id = deal->dealId;
    // try_emplace leaves the first sale in place when the id repeats, hence the explicit overwrite
    // below that lets the later one win.
    if (!joined.try_emplace(id, deal).second) {
      engine::Log::Warning("[DealManager.OnSGetMyAuctionDeal] repeated dealId " +
                           std::to_string(id) + ", the later kept");
      joined[id] = std::move(deal);
    }
  }
  // Swapping in the finished map also drops auctions the reply no longer lists.
  myAuctionDeals.swap(joined);
  DealEvents::OnGetMyAuctionDeal.Raise();
}

void DealManager::OnSGetMyDealRecord(SGetMyDealRecord& msg) {
  std::vector<RecordPtr> records;
  records.reserve(msg.dealRecord.size());
  for (MsgDealRecord& r : msg.dealRecord)
    records.push_back(std::make_shared<MsgDealRecord>(std::move(r)));
  myDealRecords.swap(records);
  DealEvents::OnGetMyDealRecord.Raise();
}

void DealManager::OnSPutaway(SPutaway& msg) {
  // The new sale shows among the own sales only after the next GetMySellDeal.
  DealEvents::OnPutaway.Raise(msg.result);
}

void DealManager::OnSOutawayer(SOutawayer& msg) {
  // The own sale goes only on success; the event is raised either way so that a waiting view
  // learns of a failure too.
  if (msg.result == DealResult::Success) RemoveFirst(mySellDeals, msg.dealId);
  DealEvents::OnOutawayer.Raise(msg.result);
}

void DealManager::OnSOutawayed(SOutawayed& msg) {
  // Erasing an id that is not in the map does nothing, so the notice may come before the auctions
  // are loaded.
  myAuctionDeals.erase(msg.dealId);
  DealEvents::OnOutawayed.Raise(msg.dealId);
}

void DealManager::OnSAuction(SAuction& msg) {
  if (msg.result == DealResult::Success) {
    // Marks the role as a bidder on the record the views already hold, trying the welfare list
    // before the browsed page. A sale in neither list needs no mark. myAuctionDeals is not touched
    // here; OnSGetMyAuctionDeal fills it.
    DealPtr deal = FindFirst(skyWelfareDeals, msg.dealId);
    if (deal == nullptr) deal = FindFirst(currentDeals, msg.dealId);
    if (deal != nullptr) deal->auctionRoles.insert(hub::Role().RoleId());
  }
  DealEvents::OnAuction.Raise(msg.result);
}

void DealManager::OnSCancelAuction(SCancelAuction& msg) {
  if (msg.result == DealResult::Success) myAuctionDeals.erase(msg.dealId);
  DealEvents::OnCancelAuction.Raise(msg.result);
}

void DealManager::OnSDealBuyer(SDealBuyer& msg) {
  // Passes on the result and the goods received; no list is changed here, so the bought sale stays
  // in currentDeals until another page replaces it.
  DealEvents::OnBuyDealer.Raise(msg.result, msg.dropInfo);
}

void DealManager::OnSDealBuyed(SDealBuyed& msg) {
  // The seller's side of a purchase: the sold entry leaves the own sales without a fresh
  // GetMySellDeal.
  RemoveFirst(mySellDeals, msg.dealId);
  DealEvents::OnBuyDealed.Raise(msg.dealId);
}

void DealManager::OnSConversionGold(SConversionGold& msg) {
  DealEvents::OnConversionGold.Raise(msg.result, msg.goldNumber);
}

void DealManager::OnSAuctionDisappear(SAuctionDisappear& msg) {
  myAuctionDeals.erase(msg.dealId);
  DealEvents::OnMyAuctionDisappear.Raise(msg.dealId);
}

void DealManager::OnSSellDisappear(SSellDisappear& msg) {
  RemoveFirst(mySellDeals, msg.dealId);
  DealEvents::OnMySellDisappear.Raise(msg.dealId);
}

void DealManager::OnSNotAuctionDealList(SNotAuctionDealList& msg) {
  // Shares currentDeals with OnSAuctionDealList: whichever page arrives last is the one held, and
  // pages are not appended to each other.
  currentDeals = Stored(msg.notAuctionList);
  DealEvents::OnGetNotAuctionDealList.Raise();
}

void DealManager::OnSAuctionDealList(SAuctionDealList& msg) {
  currentDeals = Stored(msg.auctionList);
  DealEvents::OnGetAuctionDealList.Raise();
}

void DealManager::OnSSkyWelfareDisappear(SSkyWelfareDisappear& msg) {
  // Touches the general welfare list alone. A sale the role has joined is a separate record in
  // mySkyWelfareDeals, because each reply makes its own records, and it is removed by
  // OnSMySkyWelfareDisappear.
  RemoveFirst(skyWelfareDeals, msg.dealId);
  DealEvents::OnSkyWelfareDisappear.Raise(msg.dealId);
}

void DealManager::OnSSkyWelfareDealList(SSkyWelfareDealList& msg) {
  skyWelfareDeals = Stored(msg.skyWelfareList);
  DealEvents::OnGetSkyWelfareDealList.Raise();
}

void DealManager::OnSGetMyAuctionSkyWelfareDeal(SGetMyAuctionSkyWelfareDeal& msg) {
  // Kept apart from myAuctionDeals, so the joined check in Auction does not see these sales.
  mySkyWelfareDeals = Stored(msg.mySkyWelfareList);
  DealEvents::OnGetMyAuctionSkyWelfareDeal.Raise();
}

void DealManager::OnSMySkyWelfareDisappear(SMySkyWelfareDisappear& msg) {
  RemoveFirst(mySkyWelfareDeals, msg.dealId);
  DealEvents::OnMySkyWelfareDisappear.Raise(msg.dealId);
}

}  // namespace trade
