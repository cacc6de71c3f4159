/*
 * Answers lookups on the mount tables that go beyond the key, by scanning rows through the query
 * helpers, and turns raw cost data into lists ready for use. The functions share no state besides
 * the tables. Row lookups return pointers, while the cost functions build new vectors. The macros
 * at the end instantiate the group's tables and add their loaders.
 */
#include "config/MountTables.h"

#include <algorithm>

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

const MountAdditionCfg* MountAdditionCfg::Find(int32_t mountCfgId, int32_t level) {
  return query::FirstWhere<MountAdditionCfg>(
      [&](const MountAdditionCfg& r) { return r.mountCfgId == mountCfgId && r.level == level; });
}

const MountLevelCfg* MountLevelCfg::Find(int32_t mountCfgId, int32_t level) {
  return query::FirstWhere<MountLevelCfg>(
      [&](const MountLevelCfg& r) { return r.mountCfgId == mountCfgId && r.level == level; });
}

const MountEquipLevelCfg* MountEquipLevelCfg::Find(int32_t equipCfgId, int32_t level) {
  return query::FirstWhere<MountEquipLevelCfg>(
      [&](const MountEquipLevelCfg& r) { return r.equipCfgId == equipCfgId && r.level == level; });
}

int32_t MountEquipLevelCfg::MaxLevel(int32_t equipCfgId) {
  // Row order does not matter: levels 1, 3, 2 give 3. The start value is what an equipment kind
  // without rows returns.
  int32_t top = 0;
  for (const MountEquipLevelCfg* r : query::AllWhere<MountEquipLevelCfg>(
           [&](const MountEquipLevelCfg& r) { return r.equipCfgId == equipCfgId; })) {
    top = std::max(top, r->level);
  }
  return top;
}

std::vector<MoneyBean> MountEquipCfg::CurrencyCosts(const std::vector<MoneyBean>& money) {
  std::vector<MoneyBean> out;
  for (const MoneyBean& m : money) {
    // Id 0 passes and only negative ids are dropped, so ids -1, 0, 3 leave 0 and 3. The amount is
    // not checked.
    if (m.id >= 0) out.push_back(m);
  }
  return out;
}

const FeedingTroughCfg* FeedingTroughCfg::First() {
  return query::First<FeedingTroughCfg>("FeedingTroughCfg.First");
}

std::vector<ItemCfgIdNum> FeedingTroughCfg::FeedingChoices(const FeedingTroughCfg& trough) {
  std::vector<ItemCfgIdNum> out;
  for (const auto& entry : query::SplitEntries(trough.feedingCostItem)) {
    // A bad entry drops only itself, so "5,2;7;8,1" yields (5,2) and (8,1), and later positions
    // shift down.
    if (entry.size() != 2) {
      query::Warn("FeedingTroughCfg.FeedingChoices", "bad feeding entry");
      continue;
    }
    ItemCfgIdNum item;
    item.id = entry[0];
    item.num = entry[1];
    out.push_back(item);
  }
  return out;
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Mount, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterMountTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Mount, CFG_ADD_LOADER)
}

}  // namespace cfg
