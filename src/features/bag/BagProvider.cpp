/*
 * Other subsystems reach the bag through the hub, and their calls pass on to the item, equipment,
 * jewelry and recycle managers or to the equipment value functions, so the provider keeps no state
 * of its own. Where a manager hands out its own records, the answer is rebuilt as hub records or
 * copies. The install functions work the other way round: they leave callbacks with the hub's
 * property and combat registries. Those callbacks read the managers when they are called, not when
 * they are installed, so the totals follow what is worn at that moment.
 */
#include "features/bag/BagProvider.h"

#include <memory>

#include "config/ItemTables.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/EquipmentValues.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/ItemMsg.h"
#include "features/bag/ItemUse.h"
#include "features/bag/JewelryMgr.h"
#include "features/bag/RecycleMgr.h"
#include "hub/Hub.h"
#include "hub/ISkills.h"
#include "hub/PropSources.h"
#include "net/MessageRegistry.h"

namespace bag {

std::int64_t BagProvider::GetItemNum(int itemCfgId) {
  return ItemMgr::Instance().GetItemNum(itemCfgId);
}

std::string BagProvider::UseRefusal(int itemCfgId) {
  return ItemUseRefusal(itemCfgId);
}

// Gives only success or failure; a caller that wants the reason for a refusal asks UseRefusal
// separately.
bool BagProvider::UseItem(int itemCfgId, int num) {
  return ItemMgr::Instance().UseItem(itemCfgId, num);
}

std::string BagProvider::UseText(const item::msg::SUseItem& answer) {
  return ItemUseText(answer);
}

std::int64_t BagProvider::GetGemNum(int gemCfgId) {
  return EquipmentMgr::Instance().GetGemNum(gemCfgId);
}

// The lookup by instance id yields null for a piece the manager does not know, and that null is
// the whole test.
bool BagProvider::HasJewelry(int instanceId) {
  return JewelryMgr::Instance().GetJewelryInfo(instanceId) != nullptr;
}

bool BagProvider::IsJewelryFinish() {
  return JewelryMgr::Instance().IsJewelryFinish();
}

std::string BagProvider::GetJewelryPropertyType(int jewelryType, bool isTTS) {
  return JewelryMgr::GetJewelryPropertyType(jewelryType, isTTS);
}

int BagProvider::GetDealJewelryProperty(const jewelry::msg::JewelryInfo& jewelryInfo) {
  return JewelryMgr::GetDealJewelryProperty(&jewelryInfo);
}

std::vector<int> BagProvider::GetCanDealItemInBag() {
  return ItemMgr::Instance().GetCanDealItemInBag();
}

// Each record is copied into its own shared object, so the caller's list stays valid and unchanged
// whatever the manager later does with its records. The manager's list must hold no null pointers,
// because every entry is dereferenced.
std::vector<std::shared_ptr<const jewelry::msg::JewelryInfo>>
BagProvider::GetCanDealJewelryInBag() {
  std::vector<std::shared_ptr<const jewelry::msg::JewelryInfo>> out;
  for (const jewelry::msg::JewelryInfo* info : JewelryMgr::Instance().GetCanDealJewelryInBag())
    out.push_back(std::make_shared<const jewelry::msg::JewelryInfo>(*info));
  return out;
}

int BagProvider::GetJewelryLeftDealTimes(int star, int dealTimes) {
  return JewelryMgr::GetJewelryLeftDealTimes(star, dealTimes);
}

std::vector<int> BagProvider::GetCanUpLevelMount() {
  return ItemMgr::Instance().GetCanUpLevelMount();
}

std::vector<int> BagProvider::GetItemCfgIdList(int itemType) {
  return ItemMgr::Instance().GetItemCfgIdList(itemType);
}

std::vector<int> BagProvider::GetGemCfgIdListInBag() {
  return EquipmentMgr::Instance().GetGemCfgIdListInBag();
}

// Builds the manager's full list of better pieces just to see whether it is empty, so the cost is
// that of the whole search.
bool BagProvider::HasBetterEquipmentInBag() {
  return !EquipmentMgr::Instance().GetBetterEquipmentInsIdListInBag().empty();
}

bool BagProvider::HasExpiryFormula() {
  return ItemMgr::Instance().HasExpiryFormula();
}

void BagProvider::BeginTranMenpai() {
  EquipmentMgr::Instance().BeginTranMenpai();
}

void BagProvider::TranMenpai(int src, int dst) {
  EquipmentMgr::Instance().TranMenpai(src, dst);
}

void BagProvider::EndTranMenpai() {
  EquipmentMgr::Instance().EndTranMenpai();
}

int BagProvider::EquipedEquipmentNum() {
  return EquipmentMgr::Instance().EquipedEquipmentNum();
}

std::string BagProvider::GetEquipmentType(int type, bool isTTS) {
  return EquipmentValues::GetEquipmentType(type, isTTS);
}

std::string BagProvider::GetEquipmentPropertyType(int equipmentType, bool isTTS,
                                                  bool ATKIsPhysics) {
  return EquipmentValues::GetEquipmentPropertyType(equipmentType, isTTS, ATKIsPhysics);
}

std::string BagProvider::GetGemType(int type, bool isTTS, bool ATKIsPhysics) {
  return EquipmentValues::GetGemType(type, isTTS, ATKIsPhysics);
}

// Works from a config id and any star, worn or not. An id without a config row gives 0, since the
// calculation needs a real row to refer to.
int BagProvider::GetEquipmentBaseProperty(int equipmentCfgId, int star) {
  const cfg::EquipmentCfg* row = cfg::EquipmentCfg::Get(equipmentCfgId);
  return row == nullptr ? 0 : EquipmentValues::GetEquipmentBaseProperty(*row, star);
}

// Reads the piece worn for this type, unlike GetEquipmentBaseProperty, which takes config and star
// from the caller.
int BagProvider::GetWornBaseProperty(int equipmentType) {
  return EquipmentMgr::Instance().GetEquipEquipmentProperty(equipmentType,
                                                            EquipmentProperty::BaseProperty);
}

// The slot lookup is passed in as a function, so the calculation asks for each slot's gems through
// WornSlotOf.
int BagProvider::GetGemProp(int propType) {
  return EquipmentValues::GetGemProp(propType, WornSlotOf);
}

std::vector<hub::KnownFormula> BagProvider::GetFormulaListWithLocation(int location) {
  std::vector<hub::KnownFormula> out;
  // The braces fill KnownFormula by position, so id, start and end must stay in this order.
  for (const item::msg::MsgFormula& f : ItemMgr::Instance().GetFormulaListWithLocation(location))
    out.push_back({f.formulaId, f.startTime, f.endTime});
  return out;
}

bool BagProvider::Compose(int formulaId, int selectnum) {
  return ItemMgr::Instance().Compose(formulaId, selectnum);
}

std::vector<int> BagProvider::RecycleItemCfgIds() {
  return ItemMgr::Instance().GetRecycleItemCfgIdList();
}

bool BagProvider::RecycleItem(int id, int num) {
  return RecycleMgr::Instance().RecycleItem(id, num);
}

std::vector<hub::IBag::RecycleRecord> BagProvider::RecycleRecords() {
  std::vector<RecycleRecord> out;
  for (const recycle::msg::RecycleRecord& r : RecycleMgr::Instance().GetRecycleRecords()) {
    // The return list starts empty and is filled by the loop below; the other three values go in
    // by position.
    RecycleRecord record{r.recycletime, r.useitem, r.usenum, {}};
    // A record that returned 2 of item 7 gains the entry (7, 2); one that returned nothing keeps
    // an empty list.
    for (const recycle::msg::ReturnInfo& back : r.returnlist)
      record.returnlist.emplace_back(back.returnitem, back.returnnum);
    // Moved to spare a copy of the return list; record is not read again afterwards.
    out.push_back(std::move(record));
  }
  return out;
}

void RegisterItemMessages(Net::MessageRegistry& registry) {
  item::msg::Register(registry);
  equipment::msg::Register(registry);
}

// Asks the manager afresh on every call. The property and combat callbacks below all go through
// here, so they agree on what counts as worn.
std::optional<WornSlot> WornSlotOf(int equipmentType) {
  return EquipmentMgr::Instance().GetWornSlot(equipmentType);
}

void InstallItems() {
  hub::Hub::Install<hub::IBag>(std::make_shared<BagProvider>(), "ItemMgr");
  // The worn equipment's share of the role's property totals, and the extra its kongfu souls
  // give as a ratio of each slot's value.
  hub::PropSources::Register(hub::PropSource::Equipment, [](int propType) {
    return EquipmentValues::GetProp(propType, WornSlotOf);
  });
  hub::PropSources::Register(hub::PropSource::EquipKongfuSoulRatio, [](int propType) {
    return EquipmentValues::GetKongfuSoulRatioProp(
        propType, WornSlotOf, [](int kind, int equipmentType) {
          // The skills provider is looked up only when a ratio is requested, so it need not be
          // installed before this function runs.
          return hub::Skills().GetEquipKongfuSoulPropertyOfSlot(kind, equipmentType);
        });
  });
  // The worn pieces for the role's combat power: their gems (the role weighs them) and the
  // piece's own two figures.
  hub::CombatSources::Registered().wornEquip = [](int slot) -> std::optional<hub::WornEquipCombat> {
    std::optional<WornSlot> worn = WornSlotOf(slot);
    // An empty slot gives no record at all, which lets the reader tell it from a worn piece whose
    // figures are 0.
    if (!worn) return std::nullopt;
    hub::WornEquipCombat record;
    record.normalGemCfgIds = worn->normalGems;
    record.advancedGemCfgIds = worn->advancedGems;
    // Both combat figures come from the same config, quality and star, read in one lookup, so they
    // describe the same piece.
    record.equipCombat =
        EquipmentValues::GetEquipCombat(worn->equipmentCfgId, worn->quality, worn->star);
    record.equipUpgradeCombat =
        EquipmentValues::GetEquipUpgradeCombat(worn->equipmentCfgId, worn->quality, worn->star);
    return record;
  };
}

void InstallJewelry() {
  // The worn jewelry's share of the role's property totals and of its combat list.
  hub::PropSources::Register(hub::PropSource::Jewelry, [](int propType) {
    return JewelryMgr::Instance().getProp(propType, JewelryMgr::JewelryProperty::AllProperty);
  });
  hub::CombatSources::Registered().jewelry = [] {
    // Unlike the equipment callback, this one returns a record in every case; both figures are
    // taken from the manager within one call.
    const JewelryMgr& mgr = JewelryMgr::Instance();
    return hub::JewelryCombat{mgr.GetJewelryCombat(), mgr.GetJewelryUpgradeCombat()};
  };
}

void InitItems() {
  ItemMgr::Instance().Init();
  EquipmentMgr::Instance().Init();
}

// Only the item and equipment managers are cleared by the calls here; jewelry and recycle state is
// not part of this step.
void ClearItemsRoleState() {
  ItemMgr::Instance().ClearRoleState();
  EquipmentMgr::Instance().ClearRoleState();
}

}  // namespace bag
