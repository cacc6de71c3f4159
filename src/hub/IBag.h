#pragma once
// IBag: what the items and equipment answer: how many of an item the bag holds, and the bag's
// notices that other menus repeat.

#include <cstdint>
#include <vector>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

// One formula the role knows, as the server sends it (item.msg.MsgFormula): its
// cfg::FormulaCfg id and its time window in seconds (a start of 0 or less: no window).
struct KnownFormula {
  int formulaId = 0;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
};

class IBag {
 public:
  static constexpr const char* kProvider = "Bag";
  static constexpr const char* kAnsweredBy = "ItemMgr";
  virtual ~IBag() = default;

  virtual std::int64_t GetItemNum(int /*itemCfgId*/) {
    engine::NotAvailable("ItemMgr.GetItemNum");
    return 0;
  }
  // A piece of equipment in the bag is better than the one worn.
  virtual bool HasBetterEquipmentInBag() { return false; }
  // A formula that expires (appear location 1) is held.
  virtual bool HasExpiryFormula() { return false; }
  // The equipment's share of a school transfer the server accepted: the begin (the equipment is
  // indexed by config id), one re-keying per row of cfg::TranMenpaiCfg (the old school's id, the
  // new one's), and the end (the index is dropped).
  virtual void BeginTranMenpai() {}
  virtual void TranMenpai(int /*src*/, int /*dst*/) {
    engine::NotAvailable("EquipmentMgr.TranMenpai");
  }
  virtual void EndTranMenpai() {}
  // How many pieces of equipment the role wears.
  virtual int EquipedEquipmentNum() { return 0; }
  // The known formulas offered at a place (a cfg::FormulaAppearLocation code), ascending by id.
  virtual std::vector<KnownFormula> GetFormulaListWithLocation(int /*location*/) { return {}; }
  // Asks the server to compose a formula `selectnum` times; false when refused here (nothing
  // sent, so no answer will come).
  virtual bool Compose(int /*formulaId*/, int /*selectnum*/) {
    engine::NotAvailable("ItemMgr.Compose");
    return false;
  }
};

// The installed provider, or the defaults above.
inline IBag& Bag() {
  return Hub::Get<IBag>();
}

}  // namespace hub
