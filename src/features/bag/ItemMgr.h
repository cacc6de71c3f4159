#pragma once
// ItemMgr: the bag as the server reports it (item config id -> count) and the formulas the role
// knows, kept to the role's school. Items have no instances: the server sends the whole bag
// once (SItems) and then absolute counts (SItemChanged); a count of 0 stays in the bag as 0 and
// every list below skips it. Lists that are not sorted come in the order in which each id was
// first stored: the whole bag in the order SItems holds it, then each id SItemChanged adds, at
// the end (an id that drops to 0 and comes back keeps its place).
//
// The requests (use an item, compose a formula) are checked here before they are sent; a
// refusal writes its line to the error log and returns false, and the replies reach the panels
// unchanged through ItemEvent (src/hub/ItemEvent.h). The manager speaks nothing itself.
//
// The bag and the formulas belong to the role: ClearRoleState forgets them (logout, change of
// role). Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "features/bag/ItemMsg.h"

namespace bag {

// Orders item config ids by cfg::ItemCfg.order, ascending; equal ranks (and ids without a row,
// ranked 0) by id, so that the order is strict.
struct ItemOrderComparer {
  bool operator()(int x, int y) const;
};

class ItemMgr {
 public:
  static ItemMgr& Instance();

  // Adds this manager's handlers to the lists of the six server messages.
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets the role's bag and formulas (logout, change of role).
  void ClearRoleState();
  // Both of the above (a module reset, tests).
  void Reset();

  // --- Requests (each checks, then sends awaiting its reply; false when refused) -----------
  bool UseItem(int itemId, int useNum);
  // The check is for one composition: the server checks the rest of selectnum.
  bool Compose(int formulaId, int selectnum);

  // --- Queries -----------------------------------------------------------------------------
  // The count held; 0 when the id is not in the bag.
  std::int64_t GetItemNum(int itemId) const;
  // The bag holds every ingredient of one composition; false for a formula without a row.
  bool ifCanCompose(int formulaId) const;
  // Held ids (count above 0) of that cfg::ItemType, by ItemOrderComparer.
  std::vector<int> GetItemCfgIdList(int type) const;
  // Held ids that can be recycled (recycleValue above 0), by ItemOrderComparer.
  std::vector<int> GetRecycleItemCfgIdList() const;
  // The item's order rank; 0 for an id without a row.
  int GetItemCfgOrder(int id) const;
  // Known formulas offered at that location, by ascending formula id.
  std::vector<item::msg::MsgFormula> GetFormulaListWithLocation(int location) const;
  // For the trading house: held ids the deal table allows (items that are not room
  // decorations; room decorations; room designs, item kind 7).
  std::vector<int> GetCanDealItemInBag() const;
  std::vector<int> GetCanDealRoomDecoInBag() const;
  std::vector<int> GetCanDealRoomDesignInBag() const;
  // Held ids that feed mount experience.
  std::vector<int> GetCanUpLevelMount() const;
  // A known formula is offered at location 1 (the formulas with a time limit).
  bool HasExpiryFormula() const;

  const std::map<int, int>& Items() const { return mDicItemId2Amount; }
  const std::map<int, item::msg::MsgFormula>& Formulas() const { return mFormulaId2MsgFormula; }

  // --- Handlers ----------------------------------------------------------------------------
  void OnSItems(const item::msg::SItems& msg);
  void OnSItemChanged(const item::msg::SItemChanged& msg);
  void OnSCompose(const item::msg::SCompose& msg);
  void OnSUseItem(const item::msg::SUseItem& msg);
  void OnSFormula(const item::msg::SFormula& msg);
  void OnSFormulaAddOrDelete(const item::msg::SFormulaAddOrDelete& msg);

 private:
  ItemMgr() = default;

  // Held ids (count above 0) that `keep` accepts, in the order of first storage.
  std::vector<int> HeldIds(const std::function<bool(int id)>& keep) const;
  // Updates the buddy-upgrade reminder after a count change (freeze: also when none is left).
  static void UpdateBuddyHint(bool freezeWhenNone);

  std::map<int, int> mDicItemId2Amount;
  // The ids of mDicItemId2Amount in the order each was first stored.
  std::vector<int> mStoredOrder;
  std::map<int, item::msg::MsgFormula> mFormulaId2MsgFormula;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace bag
