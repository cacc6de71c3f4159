/*
 * Keeps the role's item counts and known formulas, answers queries about them and checks requests
 * before sending them. Data enters through the handlers that Init joins: a whole set replaces what
 * is held, while a single change edits it and then tells listeners through ItemEvent. UseItem and
 * Compose leave the held data alone; counts move when a server message reports them. The lists of
 * held items go through HeldIds, which filters ids in stored order, so the count map and the order
 * vector must change together.
 */
#include "features/bag/ItemMgr.h"

#include <algorithm>
#include <string>

#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/RoleEnums.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IBuddies.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITrade.h"
#include "hub/ItemEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/HintController.h"

namespace bag {

using namespace item::msg;

namespace {

void ResetItems() {
  ItemMgr::Instance().Reset();
}

const engine::Resets::Entry kResetEntry("ItemMgr", engine::Resets::kFeatures + 1, &ResetItems);

// The formula may be kept by this role: its school, or any school.
bool OfRoleSchool(const cfg::FormulaCfg& row) {
  // Read at each call, so a formula is judged by the school the role has at that moment; Compose
  // asks again for a formula already stored.
  return row.specificMempai == cfg::MenPai::Whichever || row.specificMempai == hub::Role().MenPai();
}

std::string N(long long v) {
  return std::to_string(v);
}

}  // namespace

bool ItemOrderComparer::operator()(int x, int y) const {
  const int ox = ItemMgr::Instance().GetItemCfgOrder(x);
  const int oy = ItemMgr::Instance().GetItemCfgOrder(y);
  // Two ids that both rank 10, say 7 and 3, fall through to the id and come out as 3, 7.
  if (ox != oy) return ox < oy;
  return x < y;
}

ItemMgr& ItemMgr::Instance() {
  static ItemMgr mgr;
  return mgr;
}

void ItemMgr::Init() {
  // Leaves earlier joins first; otherwise a second Init would have each message handled, and its
  // event raised, twice.
  Shutdown();
  mLeave = {
      Net::JoinHandler(&ItemMgr::OnSItems),   Net::JoinHandler(&ItemMgr::OnSItemChanged),
      Net::JoinHandler(&ItemMgr::OnSCompose), Net::JoinHandler(&ItemMgr::OnSUseItem),
      Net::JoinHandler(&ItemMgr::OnSFormula), Net::JoinHandler(&ItemMgr::OnSFormulaAddOrDelete)};
}

void ItemMgr::Shutdown() {
  // Each entry must be called before the clear: dropping the functions alone would leave the
  // handlers joined.
  for (auto& leave : mLeave) leave();
  mLeave.clear();
}

// Both item containers are cleared together, since HeldIds walks one and looks up counts in the
// other. No event is raised, so listeners are not told.
void ItemMgr::ClearRoleState() {
  mDicItemId2Amount.clear();
  mStoredOrder.clear();
  mFormulaId2MsgFormula.clear();
}

// After this no message reaches the manager until Init runs again.
void ItemMgr::Reset() {
  Shutdown();
  ClearRoleState();
}

// --- Requests ----------------------------------------------------------------------------

bool ItemMgr::UseItem(int itemId, int useNum) {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Bag)) {
    engine::Log::Error("[ItemMgr.UseItem] Bag function is not open yet");
    return false;
  }
  const cfg::ItemCfg* row = cfg::ItemCfg::Get(itemId);
  if (row == nullptr) {
    engine::Log::Error("[UseItem]item " + N(itemId) + " is not exist.");
    return false;
  }
  if (!row->ifCanUse) {
    engine::Log::Error("[UseItem]item " + N(itemId) + " can not use.");
    return false;
  }
  if (hub::Role().Level() < row->useLevel) {
    engine::Log::Error("[UseItem]item " + N(itemId) + " use level is greater than role level.");
    return false;
  }
  // Must be refused here: a useNum of 0 or below would pass the count check further down, even for
  // an item not held.
  if (useNum < 1) {
    engine::Log::Error("[UseItem]illegal use num, useNum=" + N(useNum));
    return false;
  }
  // An item that gives a random task is used singly, and not while the same task is already held.
  if (row->randomTaskCfgId > 0) {
    if (useNum != 1) {
      engine::Log::Error("[UseItem]this item can only use one each time, itemCfgId=" + N(itemId));
      return false;
    }
    if (hub::Tasks().HaveSameRandomTask(row->randomTaskCfgId)) {
      engine::Log::Error(
          "[UseItem]already have a same random task can not use item to accept new random "
          "task.");
      return false;
    }
  }
  if (GetItemNum(itemId) < useNum) {
    engine::Log::Error("[ItemMgr.UseItem] do not have enough item " + N(itemId));
    return false;
  }
  CUseItem m;
  m.itemId = itemId;
  m.useNum = useNum;
  // The held count is not lowered here; it stays as it was until SItemChanged brings the new one.
  OnlineMgr::Ins().Send<SUseItem>(m);
  return true;
}

bool ItemMgr::Compose(int formulaId, int selectnum) {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Bag)) {
    engine::Log::Error("[ItemMgr.Compose] Bag function is not open yet");
    return false;
  }
  const cfg::FormulaCfg* row = cfg::FormulaCfg::Get(formulaId);
  if (row == nullptr) {
    engine::Log::Error("[ItemMgr.Compose] formula is not exist, formulaId=" + N(formulaId));
    return false;
  }
  if (!OfRoleSchool(*row)) {
    engine::Log::Error("[ItemMgr.Compose] not same menpai, cannot compose, formulaId=" +
                       N(formulaId));
    return false;
  }
  // With 3 needed and 4 held this passes whatever selectnum is, as the count is not multiplied by
  // it.
  for (const cfg::ItemCfgIdNum& need : row->listItemCfgIdNum) {
    if (GetItemNum(need.id) < need.num) {
      engine::Log::Error("[ItemMgr.Compose] do not have enough item, formulaId=" + N(formulaId));
      return false;
    }
  }
  CCompose m;
  m.formulaId = formulaId;
  m.selectnum = selectnum;
  OnlineMgr::Ins().Send<SCompose>(m);
  return true;
}

// --- Queries -----------------------------------------------------------------------------

std::int64_t ItemMgr::GetItemNum(int itemId) const {
  auto it = mDicItemId2Amount.find(itemId);
  return it == mDicItemId2Amount.end() ? 0 : it->second;
}

// Looks at ingredients only. Compose also tests the bag function and the school, so it may refuse
// a formula that gets true here.
bool ItemMgr::ifCanCompose(int formulaId) const {
  const cfg::FormulaCfg* row = cfg::FormulaCfg::Get(formulaId);
  if (row == nullptr) {
    engine::Log::Error("[ItemMgr.ifCanCompose] formula is not exist, formulaId=" + N(formulaId));
    return false;
  }
  for (const cfg::ItemCfgIdNum& need : row->listItemCfgIdNum) {
    if (GetItemNum(need.id) < need.num) return false;
  }
  return true;
}

std::vector<int> ItemMgr::HeldIds(const std::function<bool(int id)>& keep) const {
  std::vector<int> ids;
  for (int id : mStoredOrder) {
    // The count is tested first, so `keep` runs, and may log a missing row, only for ids really
    // held.
    if (GetItemNum(id) > 0 && keep(id)) ids.push_back(id);
  }
  return ids;
}

namespace {

// The row of a held item; a held id without one is logged (once per query) and left out.
const cfg::ItemCfg* HeldRow(int id, const char* query) {
  const cfg::ItemCfg* row = cfg::ItemCfg::Get(id);
  if (row == nullptr)
    engine::Log::Error(std::string("[ItemMgr.") + query + "] no item row, itemId=" + N(id));
  return row;
}

}  // namespace

std::vector<int> ItemMgr::GetItemCfgIdList(int type) const {
  std::vector<int> ids = HeldIds([type](int id) {
    const cfg::ItemCfg* row = HeldRow(id, "GetItemCfgIdList");
    return row != nullptr && row->type == type;
  });
  // Replaces the stored order that HeldIds gives with the configured rank.
  std::sort(ids.begin(), ids.end(), ItemOrderComparer{});
  return ids;
}

std::vector<int> ItemMgr::GetRecycleItemCfgIdList() const {
  std::vector<int> ids = HeldIds([](int id) {
    const cfg::ItemCfg* row = HeldRow(id, "GetRecycleItemCfgIdList");
    return row != nullptr && row->recycleValue > 0;
  });
  std::sort(ids.begin(), ids.end(), ItemOrderComparer{});
  return ids;
}

int ItemMgr::GetItemCfgOrder(int id) const {
  const cfg::ItemCfg* row = cfg::ItemCfg::Get(id);
  // Silent on a missing row, as the comparer calls this repeatedly during a sort.
  return row == nullptr ? 0 : row->order;
}

// Returns copies, which stay valid when a later message replaces the map. Time windows are not
// examined, so a formula past its end is still listed.
std::vector<MsgFormula> ItemMgr::GetFormulaListWithLocation(int location) const {
  std::vector<MsgFormula> list;
  // The map is keyed by formula id: its order is the ascending id.
  for (const auto& [id, formula] : mFormulaId2MsgFormula) {
    const cfg::FormulaCfg* row = cfg::FormulaCfg::Get(id);
    if (row != nullptr && row->appearLocation == location) list.push_back(formula);
  }
  return list;
}

std::vector<int> ItemMgr::GetCanDealItemInBag() const {
  return HeldIds([](int id) {
    const cfg::ItemCfg* row = HeldRow(id, "GetCanDealItemInBag");
    return row != nullptr && row->type != cfg::ItemType::HomeDeco &&
           hub::Trade().CanDeal(cfg::DropType::Item, id);
  });
}

std::vector<int> ItemMgr::GetCanDealRoomDecoInBag() const {
  return HeldIds([](int id) {
    const cfg::ItemCfg* row = HeldRow(id, "GetCanDealRoomDecoInBag");
    return row != nullptr && row->type == cfg::ItemType::HomeDeco &&
           hub::Trade().CanDeal(cfg::DropType::RoomDeco, id);
  });
}

// A CanUse item can also appear in GetCanDealItemInBag, which leaves out only HomeDeco; the drop
// type passed to CanDeal differs.
std::vector<int> ItemMgr::GetCanDealRoomDesignInBag() const {
  return HeldIds([](int id) {
    const cfg::ItemCfg* row = HeldRow(id, "GetCanDealRoomDesignInBag");
    return row != nullptr && row->type == cfg::ItemType::CanUse &&
           hub::Trade().CanDeal(cfg::DropType::RoomDesign, id);
  });
}

std::vector<int> ItemMgr::GetCanUpLevelMount() const {
  return HeldIds([](int id) {
    const cfg::ItemCfg* row = HeldRow(id, "GetCanUpLevelMount");
    return row != nullptr && row->mountExp > 0;
  });
}

bool ItemMgr::HasExpiryFormula() const {
  return !GetFormulaListWithLocation(1).empty();
}

// --- Handlers ----------------------------------------------------------------------------

void ItemMgr::UpdateBuddyHint(bool freezeWhenNone) {
  HintController* hint = HintController::Instance();
  if (hint == nullptr) return;
  if (hub::Buddies().HaveCanUpgradeBuddy())
    hint->ActivateHint(HintController::HintType::UpgradeBuddy);
  else if (freezeWhenNone)
    hint->FreezeHint(HintController::HintType::UpgradeBuddy);
}

void ItemMgr::OnSItems(const SItems& msg) {
  // Stored in the order the message holds them.
  std::map<int, int> items;
  std::vector<int> order;
  order.reserve(msg.items.size());
  for (const auto& [id, num] : msg.items) {
    // The message holds a map, so ids arrive ascending: 8, 3, 5 are stored as 3, 5, 8. Places from
    // the previous bag are lost.
    if (items.emplace(id, num).second) order.push_back(id);
  }
  mDicItemId2Amount.swap(items);
  mStoredOrder.swap(order);
  UpdateBuddyHint(false);
}

void ItemMgr::OnSItemChanged(const SItemChanged& msg) {
  // An id joins the order vector only when it is new to the map, which keeps each id there once.
  auto [it, added] = mDicItemId2Amount.try_emplace(msg.itemId, msg.num);
  if (added)
    mStoredOrder.push_back(msg.itemId);  // after every id stored before
  else
    it->second = msg.num;
  // Raised after the count is stored, so a listener calling GetItemNum reads the new value. The
  // event carries the absolute count, not the difference.
  ItemEvent::OnItemChangedEvent.Raise(msg.itemId, msg.num);
  UpdateBuddyHint(true);
}

void ItemMgr::OnSCompose(const SCompose& msg) {
  ItemEvent::OnCompose.Raise(msg);
}

void ItemMgr::OnSUseItem(const SUseItem& msg) {
  ItemEvent::OnUseItem.Raise(msg);
}

// Built aside and swapped in whole, so formulas absent from the message are forgotten.
// OnFormulaChange is not raised for any of them.
void ItemMgr::OnSFormula(const SFormula& msg) {
  std::map<int, MsgFormula> formulas;
  for (const MsgFormula& f : msg.formulaSet) {
    const cfg::FormulaCfg* row = cfg::FormulaCfg::Get(f.formulaId);
    if (row == nullptr) {
      engine::Log::Error("[ItemMgr.OnSFormula] formula is not exist, formulaId=" + N(f.formulaId));
      continue;
    }
    if (!OfRoleSchool(*row)) continue;
    if (formulas.count(f.formulaId))
      engine::Log::Error("[ItemMgr.OnSFormula] formula listed twice, the later kept, formulaId=" +
                         N(f.formulaId));
    formulas[f.formulaId] = f;
  }
  mFormulaId2MsgFormula.swap(formulas);
}

void ItemMgr::OnSFormulaAddOrDelete(const SFormulaAddOrDelete& msg) {
  const MsgFormula& f = msg.oneFormula;
  if (!msg.isAdd) {
    // Deleting a formula that is not held, such as one of another school that was never stored,
    // raises nothing.
    if (mFormulaId2MsgFormula.erase(f.formulaId) == 0) return;
    ItemEvent::OnFormulaChange.Raise(f.formulaId, false);
    return;
  }
  const cfg::FormulaCfg* row = cfg::FormulaCfg::Get(f.formulaId);
  if (row == nullptr) {
    engine::Log::Error("[ItemMgr.OnSFormulaAddOrDelete] formula is not exist, formulaId=" +
                       N(f.formulaId));
    return;
  }
  if (!OfRoleSchool(*row)) return;
  // A formula sent again is the server's new word on it: its new time window replaces the
  // held one (keeping the old window would let a renewed formula read as expired).
  mFormulaId2MsgFormula[f.formulaId] = f;
  // Raised for a renewed formula too, so true does not mean that the id is new.
  ItemEvent::OnFormulaChange.Raise(f.formulaId, true);
}

}  // namespace bag
