/*
 * Implements the row lookups and small formulas of the item group, then instantiates its tables
 * and registers their loaders. The composite-key Find methods go through query::Indexed, and the
 * key passed in must list its fields in the same order as the key built from a row. The amount
 * methods evaluate a quadratic, scale it where needed and round only at the end.
 */
#include "config/ItemTables.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

namespace {
// These tags are never defined; they serve only as template arguments that tell one index from
// another.
struct EquipQualityTag;
struct JewelQualityTag;
struct EquipUpgradeTag;
struct JewelUpgradeTag;
struct JewelAddTag;
}  // namespace

// With a quadratic of 100, extraCoef0 80 and extraCoef1 0.5, m is 1.5, v is 150 and b is 120: func
// 1 gives 120, any other gives 150.
int32_t DropMainCfg::ExpAmount(const ExpCoefs& coefs, int32_t level) {
  const float m = 1.0f + coefs.extraCoef1;
  const float v = query::Quadratic(coefs.quadraticCoef, level) * m;
  const float b = coefs.extraCoef0 * m;
  // The floor of 1 applies to this branch only; the larger-of branch can return 0 or less.
  if (coefs.func == 1) return std::max(1, query::Round(std::min(b, v)));
  return query::Round(std::max(b, v));
}

int32_t DropMainCfg::CopperAt(const DropMainCfg& drop, int32_t level) {
  return query::Round(query::Quadratic(drop.copper, level));
}

const EquipmentQualityCfg* EquipmentQualityCfg::Find(int32_t equipmentType, int32_t star) {
  using K = std::pair<int32_t, int32_t>;
  return query::Indexed<EquipmentQualityCfg, EquipQualityTag, K>(
      K{equipmentType, star},
      [](const EquipmentQualityCfg& r) {
        return K{r.equipmentType, r.star};
      },
      true);
}

int32_t EquipmentQualityCfg::FullProp(const EquipmentQualityCfg& row, int32_t quality) {
  return query::Round(query::Quadratic(row.prop, quality) * row.convertCoef);
}

// The part of FullProp above the unscaled quadratic: for 200 and a convertCoef of 1.25, FullProp
// is 250 and this is 50. Each result is rounded by itself, so sums can be off by one.
int32_t EquipmentQualityCfg::UpgradeShare(const EquipmentQualityCfg& row, int32_t quality) {
  return query::Round(query::Quadratic(row.prop, quality) * (row.convertCoef - 1.0f));
}

const JewelryQualityCfg* JewelryQualityCfg::Find(int32_t jewelryType, int32_t star) {
  using K = std::pair<int32_t, int32_t>;
  return query::Indexed<JewelryQualityCfg, JewelQualityTag, K>(
      K{jewelryType, star},
      [](const JewelryQualityCfg& r) {
        return K{r.jewelryType, r.star};
      },
      true);
}

int32_t JewelryQualityCfg::FullProp(const JewelryQualityCfg& row, int32_t quality) {
  return query::Round(query::Quadratic(row.prop, quality) * row.convertCoef);
}

const EquipmentUpgradeCfg* EquipmentUpgradeCfg::Find(int32_t itemCfgId, int32_t star) {
  using K = std::pair<int32_t, int32_t>;
  return query::Indexed<EquipmentUpgradeCfg, EquipUpgradeTag, K>(
      K{itemCfgId, star},
      [](const EquipmentUpgradeCfg& r) {
        return K{r.itemCfgId, r.star};
      },
      true);
}

namespace {
template <class T>
std::vector<int32_t> DistinctStones() {
  // The set only filters repeats; the vector keeps table order, so ids 7, 3, 7 give 7, 3.
  std::vector<int32_t> out;
  std::set<int32_t> seen;
  const auto* list = T::GetAllList();
  if (list == nullptr) return out;
  for (const auto& row : *list) {
    if (seen.insert(row->itemCfgId).second) out.push_back(row->itemCfgId);
  }
  return out;
}
}  // namespace

std::vector<int32_t> EquipmentUpgradeCfg::Stones() {
  return DistinctStones<EquipmentUpgradeCfg>();
}

bool EquipmentUpgradeCfg::IsSureSuccess(int32_t itemCfgId) {
  // Only the star 1 row is consulted, so a stone without one counts as not sure.
  const EquipmentUpgradeCfg* row = Find(itemCfgId, 1);
  return row != nullptr && row->UpgradeStoneType == 3;
}

const JewelryUpgradeCfg* JewelryUpgradeCfg::Find(int32_t itemCfgId, int32_t star) {
  using K = std::pair<int32_t, int32_t>;
  return query::Indexed<JewelryUpgradeCfg, JewelUpgradeTag, K>(
      K{itemCfgId, star},
      [](const JewelryUpgradeCfg& r) {
        return K{r.itemCfgId, r.star};
      },
      true);
}

std::vector<int32_t> JewelryUpgradeCfg::Stones() {
  return DistinctStones<JewelryUpgradeCfg>();
}

int32_t JewelryAddCfg::PairedEquipType(int32_t jewelryType) {
  // The first matching row decides, even if later rows pair the same jewelry type differently.
  const JewelryAddCfg* row = query::FirstWhere<JewelryAddCfg>(
      [&](const JewelryAddCfg& r) { return r.jewelryType == jewelryType; });
  return row == nullptr ? 0 : row->euqipType;
}

const JewelryAddCfg* JewelryAddCfg::Find(int32_t jewelryType, int32_t euqipType,
                                         int32_t equipStar) {
  using K = std::tuple<int32_t, int32_t, int32_t>;
  return query::Indexed<JewelryAddCfg, JewelAddTag, K>(
      K{jewelryType, euqipType, equipStar},
      [](const JewelryAddCfg& r) {
        return K{r.jewelryType, r.euqipType, r.equipStar};
      },
      true);
}

std::optional<int32_t> JewelryDealTimesCfg::RemainingTrades(int32_t star, int32_t made) {
  const JewelryDealTimesCfg* row = Get(star);
  if (row == nullptr) return std::nullopt;
  // A limit of zero or less does not block trading: it yields a fixed 999, whatever `made` is.
  if (row->dealTimes <= 0) return 999;
  // Subtracting in 64 bits avoids overflow. With a limit of 5, 7 made gives 0 and -2 made gives 5.
  const int64_t left = int64_t{row->dealTimes} - made;
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, row->dealTimes));
}

std::vector<int32_t> GetCfg::OfferedActivities(const GetCfg& row) {
  std::vector<int32_t> out;
  for (int32_t a : row.activityPanel) {
    // -1 ends the list and is not merely skipped: 4, 9, -1, 6 gives 4, 9.
    if (a == -1) break;
    out.push_back(a);
  }
  return out;
}

bool GemCfg::CanRaise(const GemCfg& gem) {
  // Zero still counts as raisable; only a negative number rules it out.
  return gem.upgradeNeedNum >= 0;
}

bool FormulaCfg::ProducesGem(const FormulaCfg& formula) {
  return formula.targetGemId >= 1;
}

bool ItemCfg::PlaysOpenAudio(const ItemCfg& item) {
  // Ids 0 and 1 both mean no sound.
  return item.openAudioCfgId > 1;
}

const RecycleConstantCfg* RecycleConstantCfg::First() {
  return query::First<RecycleConstantCfg>("RecycleConstantCfg.First");
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Item, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterItemTables(LoaderMap& loaders) {
  // Uses the same group list as the instantiation above, so the two cannot drift apart.
  CFG_GROUP_TABLES(Item, CFG_ADD_LOADER)
}

}  // namespace cfg
