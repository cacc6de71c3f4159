#include "config/DreamTables.h"

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

const DreamConstCfg* DreamConstCfg::First() {
  return query::First<DreamConstCfg>("DreamConstCfg.First");
}

const DreamFloorCfg* DreamFloorCfg::Find(int32_t dreamPlayId, int32_t floor) {
  return query::FirstWhere<DreamFloorCfg>(
      [&](const DreamFloorCfg& r) { return r.dreamPlayId == dreamPlayId && r.floor == floor; });
}

const DreamCardLevelCfg* DreamCardLevelCfg::Find(int32_t cardCfgId, int32_t branchCardId,
                                                 int32_t level) {
  return query::FirstWhere<DreamCardLevelCfg>([&](const DreamCardLevelCfg& r) {
    return r.cardCfgId == cardCfgId && r.branchCardId == branchCardId && r.level == level;
  });
}

const DreamCardLevelCfg* DreamCardLevelCfg::NextLevel(const DreamCardLevelCfg& current) {
  if (current.level == INT32_MAX) return nullptr;
  return Find(current.cardCfgId, current.branchCardId, current.level + 1);
}

const DreamCardSuitCfg* DreamCardSuitCfg::Find(int32_t cardCfgId, int32_t needLevel) {
  return query::FirstWhere<DreamCardSuitCfg>([&](const DreamCardSuitCfg& r) {
    return r.cardCfgId == cardCfgId && r.needLevel == needLevel;
  });
}

const ZhouGongLevelCfg* ZhouGongLevelCfg::Find(int32_t zhougongCfgId, int32_t level) {
  return query::FirstWhere<ZhouGongLevelCfg>([&](const ZhouGongLevelCfg& r) {
    return r.zhougongCfgId == zhougongCfgId && r.level == level;
  });
}

const ZhouGongLevelCfg* ZhouGongLevelCfg::NextLevel(const ZhouGongLevelCfg& current) {
  if (current.level == INT32_MAX) return nullptr;
  return Find(current.zhougongCfgId, current.level + 1);
}

std::vector<const PlotBranch*> DreamPlotCfg::OfferedBranches(const DreamPlotCfg& plot) {
  std::vector<const PlotBranch*> out;
  for (const PlotBranch& b : plot.branchList) {
    if (b.branchName != "-1") out.push_back(&b);
  }
  return out;
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Dream, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterDreamTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Dream, CFG_ADD_LOADER)
}

}  // namespace cfg
