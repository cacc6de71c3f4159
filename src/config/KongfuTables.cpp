#include "config/KongfuTables.h"

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

namespace {
struct TypeTag;
struct LevelTag;
}  // namespace

const KongfuSoulConstCfg* KongfuSoulConstCfg::First() {
  return query::First<KongfuSoulConstCfg>("KongfuSoulConstCfg.First");
}

bool KongfuSoulCfg::CanRaise(const KongfuSoulCfg& soul) {
  return soul.upLevelKongfuSoulCfgId >= 1;
}

int32_t KongfuSoulRandomPropertyCfg::Score(const KongfuSoulRandomPropertyCfg& property,
                                           int32_t value) {
  return query::Round(property.onePropertyScore * static_cast<float>(value));
}

const LivingCfg* LivingCfg::ByType(int32_t type) {
  return query::Indexed<LivingCfg, TypeTag, int32_t>(
      type, [](const LivingCfg& r) { return r.type; }, true);
}

bool LivingCfg::CanRaise(const LivingCfg& living, int32_t level) {
  return level < living.maxUpgradeLevel;
}

const LivingUpgradeCfg* LivingUpgradeCfg::Find(int32_t livingCfgId, int32_t level) {
  using K = std::pair<int32_t, int32_t>;
  return query::Indexed<LivingUpgradeCfg, LevelTag, K>(
      K{livingCfgId, level},
      [](const LivingUpgradeCfg& r) {
        return K{r.livingCfgId, r.level};
      },
      true);
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Kongfu, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterKongfuTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Kongfu, CFG_ADD_LOADER)
}

}  // namespace cfg
