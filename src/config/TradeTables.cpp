#include "config/TradeTables.h"

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

std::vector<const DealCategoryCfg*> DealCategoryCfg::TopLevel() {
  std::vector<const DealCategoryCfg*> out;
  const auto* all = GetAll();
  if (all == nullptr) return out;
  for (const auto& [id, row] : *all) {
    if (row->menu == 1) out.push_back(row.get());
  }
  return out;
}

bool DealCategoryCfg::IsLeaf(const DealCategoryCfg& category) {
  return category.nextMenu == "-1";
}

std::vector<int32_t> DealCategoryCfg::ChildIds(const DealCategoryCfg& category) {
  if (IsLeaf(category)) return {};
  return query::SplitInts(category.nextMenu);
}

const DealCfg* DealCfg::Find(int32_t dealType, int32_t cfgId) {
  return query::FirstWhere<DealCfg>(
      [&](const DealCfg& r) { return r.dealType == dealType && r.cfgId == cfgId; });
}

int64_t DealKongfuSoulRPCfg::RecommendedPrice(int32_t level, int32_t quality,
                                              int32_t propertyNumber, int64_t combatScore) {
  const DealKongfuSoulRPCfg* row =
      query::FirstWhere<DealKongfuSoulRPCfg>([&](const DealKongfuSoulRPCfg& r) {
        return r.level / 10 == level / 10 && r.quality == quality &&
               r.propertyNumber == propertyNumber;
      });
  if (row == nullptr) return 0;
  // Multiplied in single precision, as the rate is stored: 0.7 times 10 is 7, not 6.99...
  const float price = row->combatC * static_cast<float>(combatScore);
  if (!(price == price) || price >= 9.2e18f || price <= -9.2e18f) return 0;
  return static_cast<int64_t>(price);
}

int32_t DealRoomDesignRPCfg::RecommendedPrice(int32_t quality, int32_t locationNumber) {
  const DealRoomDesignRPCfg* row =
      query::FirstWhere<DealRoomDesignRPCfg>([&](const DealRoomDesignRPCfg& r) {
        return r.quality == quality && r.locationNumber == locationNumber;
      });
  return row == nullptr ? 0 : row->commendPrice;
}

const DealConstCfg* DealConstCfg::First() {
  return query::First<DealConstCfg>("DealConstCfg.First");
}

std::optional<std::string> ShopCfg::SpokenDiscount(const ShopCfg& goods) {
  if (goods.disCount < 1 || goods.disCount > 99) return std::nullopt;
  std::string text = std::to_string(goods.disCount / 10);
  if (goods.disCount % 10 != 0) text += "." + std::to_string(goods.disCount % 10);
  return text;
}

std::vector<const SubCategory*> MarketCategoryCfg::OfferedSubCategories(
    const MarketCategoryCfg& category, const std::function<bool(int32_t function)>& isOpen) {
  std::vector<const SubCategory*> out;
  for (const SubCategory& sub : category.listSubCategory) {
    if (!isOpen || isOpen(sub.function)) out.push_back(&sub);
  }
  return out;
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Trade, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterTradeTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Trade, CFG_ADD_LOADER)
}

}  // namespace cfg
