#include "features/bag/BagProvider.h"

#include <memory>

#include "features/bag/EquipmentMgr.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/ItemMsg.h"
#include "hub/Hub.h"
#include "hub/PropSources.h"
#include "net/MessageRegistry.h"

namespace bag {

std::int64_t BagProvider::GetItemNum(int itemCfgId) {
  return ItemMgr::Instance().GetItemNum(itemCfgId);
}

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

std::vector<hub::KnownFormula> BagProvider::GetFormulaListWithLocation(int location) {
  std::vector<hub::KnownFormula> out;
  for (const item::msg::MsgFormula& f : ItemMgr::Instance().GetFormulaListWithLocation(location))
    out.push_back({f.formulaId, f.startTime, f.endTime});
  return out;
}

bool BagProvider::Compose(int formulaId, int selectnum) {
  return ItemMgr::Instance().Compose(formulaId, selectnum);
}

void RegisterItemMessages(Net::MessageRegistry& registry) {
  item::msg::Register(registry);
  equipment::msg::Register(registry);
}

void InstallItems() {
  hub::Hub::Install<hub::IBag>(std::make_shared<BagProvider>(), "ItemMgr");
  // The worn pieces' gems for the role's combat power. The pieces' own two figures are the
  // equipment values' (computed from config id, quality and star) and stay 0 here; the property
  // bonus source is registered with those values too.
  hub::CombatSources::Registered().wornEquip = [](int slot) -> std::optional<hub::WornEquipCombat> {
    const equipment::msg::EquipedEquipmentInfo* worn =
        EquipmentMgr::Instance().GetEquipedEquipmentInfo(slot);
    if (worn == nullptr) return std::nullopt;
    hub::WornEquipCombat record;
    record.normalGemCfgIds.assign(worn->listNormalGemCfgId.begin(), worn->listNormalGemCfgId.end());
    record.advancedGemCfgIds.assign(worn->listAdvancedGemCfgId.begin(),
                                    worn->listAdvancedGemCfgId.end());
    return record;
  };
}

void InitItems() {
  ItemMgr::Instance().Init();
  EquipmentMgr::Instance().Init();
}

void ClearItemsRoleState() {
  ItemMgr::Instance().ClearRoleState();
  EquipmentMgr::Instance().ClearRoleState();
}

}  // namespace bag
