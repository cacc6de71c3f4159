#pragma once
// BagProvider: the bag's answers to the other subsystems (hub::IBag): item counts, better
// equipment waiting in the bag, formulas with a time limit, the pieces worn and the
// equipment's share of a school transfer. Also the bag module's start-up steps for the item
// and equipment managers: their message families, the provider, the equipment's property
// sources and combat records, their handlers (the item manager's first), and the role's clear.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/bag/EquipmentValues.h"
#include "hub/IBag.h"

namespace Net {
class MessageRegistry;
}

namespace bag {

class BagProvider : public hub::IBag {
 public:
  std::int64_t GetItemNum(int itemCfgId) override;
  std::int64_t GetGemNum(int gemCfgId) override;
  std::vector<int> GetItemCfgIdList(int itemType) override;
  std::string UseRefusal(int itemCfgId) override;
  bool UseItem(int itemCfgId, int num) override;
  std::string UseText(const item::msg::SUseItem& answer) override;
  std::vector<int> GetCanUpLevelMount() override;
  std::vector<int> GetGemCfgIdListInBag() override;
  bool HasJewelry(int instanceId) override;
  bool IsJewelryFinish() override;
  std::string GetJewelryPropertyType(int jewelryType, bool isTTS) override;
  int GetDealJewelryProperty(const jewelry::msg::JewelryInfo& jewelryInfo) override;
  std::vector<int> GetCanDealItemInBag() override;
  std::vector<std::shared_ptr<const jewelry::msg::JewelryInfo>> GetCanDealJewelryInBag() override;
  int GetJewelryLeftDealTimes(int star, int dealTimes) override;
  bool HasBetterEquipmentInBag() override;
  bool HasExpiryFormula() override;
  void BeginTranMenpai() override;
  void TranMenpai(int src, int dst) override;
  void EndTranMenpai() override;
  int EquipedEquipmentNum() override;
  std::string GetEquipmentType(int type, bool isTTS) override;
  std::string GetEquipmentPropertyType(int equipmentType, bool isTTS, bool ATKIsPhysics) override;
  std::string GetGemType(int type, bool isTTS, bool ATKIsPhysics) override;
  int GetEquipmentBaseProperty(int equipmentCfgId, int star) override;
  int GetWornBaseProperty(int equipmentType) override;
  int GetGemProp(int propType) override;
  std::vector<hub::KnownFormula> GetFormulaListWithLocation(int location) override;
  bool Compose(int formulaId, int selectnum) override;
  std::vector<int> RecycleItemCfgIds() override;
  bool RecycleItem(int id, int num) override;
  std::vector<RecycleRecord> RecycleRecords() override;
};

// item.msg and equipment.msg.
void RegisterItemMessages(Net::MessageRegistry& registry);
// The worn slot of an equipment type as the equipment values read it (the worn piece's config
// and quality, the slot's star and gems); none when nothing is worn there.
std::optional<WornSlot> WornSlotOf(int equipmentType);
// Installs the provider and registers the worn equipment's property sources and combat records.
void InstallItems();
// Registers the worn jewelry's property source and combat figures.
void InstallJewelry();
// The item manager's Init, then the equipment manager's.
void InitItems();
// Forgets the role's bag, formulas and equipment.
void ClearItemsRoleState();

}  // namespace bag
