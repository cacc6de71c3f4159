#pragma once
// EquipmentMgr: the role's equipment as the server reports it: every instance (config id and
// rolled quality), the six worn slots by equipment type (a slot's star and gems belong to the
// slot and stay when another piece is worn in it), and the gem stock (gem config id -> count;
// a count of 0 stays). Maps keyed by id iterate in ascending id.
//
// It checks the requests (wear, sell, sell all, change to better equipment, enter and leave the
// upgrade state, upgrade a slot, embed a gem) before sending them; a refusal writes its line to
// the error log and returns false. The replies change the mirror and reach the panels through
// EquipmentEvent (src/hub/EquipmentEvent.h). It keeps the better-equipment and embeddable-gem
// reminders up to date, and follows a school transfer by renaming config ids. The property and
// combat values computed from this model are the equipment values' (EquipmentValues).
//
// The equipment belongs to the role: ClearRoleState forgets it (logout, change of role); the
// indexes of the upgrade and quality tables are the tables' and stay. Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/bag/EquipmentMsg.h"
#include "features/bag/EquipmentValues.h"

namespace bag {

// Orders instance ids by the equipment type of their config, ascending; equal types by id.
struct ChangeEquipmentCompare {
  bool operator()(int x, int y) const;
};

// Orders gem config ids by cfg::GemCfg.level, ascending; equal levels by id.
struct GemLevelComparor {
  bool operator()(int x, int y) const;
};

class EquipmentMgr {
 public:
  static EquipmentMgr& Instance();

  // Sets the handler lists of ten server messages to this manager's handler alone and adds to
  // those of SGems and SGemChanged; indexes the upgrade and quality tables.
  void Init();
  void Shutdown();
  void ClearRoleState();
  void Reset();

  // --- Requests (each checks, then sends awaiting its reply; false when refused) -----------
  bool WearEquipment(int instanceId);
  bool SellEquipment(int instanceId);
  bool SellAllEquipmentInBag();
  bool AntoChangeBetterEquipment();
  bool enterUpgrade();
  bool leaveUpgrade();
  bool UpgradeEquipment(int equipmentType, int itemCfgId);
  bool EmbedGem(int gemCfgId);

  // --- Queries -----------------------------------------------------------------------------
  const equipment::msg::EquipmentInfo* GetEquipmentInfo(int instanceId) const;
  // The worn slot of that type, or null.
  const equipment::msg::EquipedEquipmentInfo* GetEquipedEquipmentInfo(int equipmentType) const;
  std::vector<equipment::msg::EquipedEquipmentInfo> getEquipedEquipmentListId() const;
  // Instance ids worn in no slot, ascending.
  std::vector<int> GetEquipmentInsIdListInBag() const;
  // Bag instances worth wearing, ascending: nothing of the type worn and the level allows (any
  // school), or the role's school (or any school), better than the worn piece, level allows.
  std::vector<int> GetBetterEquipmentInsIdListInBag() const;
  // Some bag piece is not better than the piece worn in its slot.
  bool GetCanSellEquipmentInBag() const;
  // The upgrade row of a stone and target star; 0: the stone has no rows; -1: none for that
  // star.
  int GetUpgradeCfgId(int itemCfgId, int star) const;
  // The quality row of a type and star; 0 when there is none.
  int GetQualityCfgId(int equipmentType, int star) const;
  // Embedding that gem now would do something. On a full slot its gem list is sorted in place
  // by ascending level (the stored slot keeps the new order).
  bool CanEmbed(int gemCfgId, bool logError);
  // The gem menu's offer for a level-1 gem with the worn slots and the gems held
  // (EquipmentValues::GetCanEmbedTip); a full slot's gems are sorted in place as CanEmbed does.
  std::string GetCanEmbedTip(int gemCfgId, bool isTTS, GemEmbedState& state);
  // The worn slot of an equipment type as the equipment values read it (the worn piece's config
  // and quality, the slot's star and gems); none when nothing is worn there.
  std::optional<WornSlot> GetWornSlot(int equipmentType) const;
  // One part of the value of the piece worn in a slot (0 when nothing is worn there).
  int GetEquipEquipmentProperty(int equipmentType, EquipmentProperty part) const;
  bool haveCanEmbededGem();
  int GetGemNum(int gemCfgId) const;
  std::vector<int> GetGemCfgIdListInBag() const;
  // How many slots have a piece worn.
  int EquipedEquipmentNum() const { return static_cast<int>(mDicType2EquipedEquipmentInfo.size()); }
  // The last SEmbedGem went into a free slot.
  bool IsEmbededInEmptySlot() const { return isEmbededInEmptySlot; }
  const std::map<int, equipment::msg::EquipmentInfo>& Equipments() const {
    return mDicId2EquipmentInfo;
  }
  const std::map<int, int>& Gems() const { return mDicGemId2Amount; }

  // --- School transfer (the role calls these in order) --------------------------------------
  // Groups every instance by its config id; TranMenpai renames one group; EndTranMenpai drops
  // the grouping. A piece changes at most once, whatever chain the rows form.
  void BeginTranMenpai();
  void TranMenpai(int srcEquipmentCfgId, int destEquipmentCfgId);
  void EndTranMenpai();

  // --- Handlers ----------------------------------------------------------------------------
  void OnSEquipments(const equipment::msg::SEquipments& msg);
  void OnSAddEquipment(const equipment::msg::SAddEquipment& msg);
  void OnSGems(const equipment::msg::SGems& msg);
  void OnSGemChanged(const equipment::msg::SGemChanged& msg);
  void OnSWearEquipment(const equipment::msg::SWearEquipment& msg);
  void OnSSellEquipment(const equipment::msg::SSellEquipment& msg);
  void OnSSellAllEquipmentInBag(const equipment::msg::SSellAllEquipmentInBag& msg);
  void OnSUpgradeEquipment(const equipment::msg::SUpgradeEquipment& msg);
  void OnSEmbedGem(const equipment::msg::SEmbedGem& msg);
  void onSEnterUpgradeEquipment(const equipment::msg::SEnterUpgradeEquipment& msg);
  void onSLeaveUpgradeEquipment(const equipment::msg::SLeaveUpgradeEquipment& msg);
  void OnSAutoChangeEquipment(const equipment::msg::SAutoChangeEquipment& msg);

 private:
  EquipmentMgr() = default;

  // Puts the instance on: the slot of its type takes it (keeping star and gems) or is made.
  // False when the instance or its config is unknown.
  bool Wear(int instanceId, const char* where);
  // The indexes of the upgrade and quality tables, rebuilt when a table was (re)loaded.
  void EnsureIndexes() const;

  std::map<int, equipment::msg::EquipmentInfo> mDicId2EquipmentInfo;
  std::map<int, equipment::msg::EquipedEquipmentInfo> mDicType2EquipedEquipmentInfo;
  std::map<int, int> mDicGemId2Amount;
  bool isEmbededInEmptySlot = false;
  // Config id -> the instance ids of that config, between BeginTranMenpai and EndTranMenpai.
  std::map<int, std::vector<int>> mDicCfgId2EquipmentInfoSet;

  mutable std::map<int, std::map<int, int>> mDicUpgrade;
  mutable std::map<int, std::map<int, int>> mDicQuality;
  mutable const void* mIndexedUpgrade = nullptr;
  mutable const void* mIndexedQuality = nullptr;

  std::vector<std::function<void()>> mLeave;
};

}  // namespace bag
