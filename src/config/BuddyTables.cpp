/*
 * Looks up buddy, star and wish rows and combines them into a buddy's properties at a given level.
 * Token and star lookups go through a keyed index, while wish rows are found by scanning for the
 * first match. PropertiesAt joins the two: the star row is required and the wish row adds to it.
 * The remaining functions turn row values or the row count into an answer.
 */
#include "config/BuddyTables.h"

#include <string>

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

namespace {
// Only named as template arguments that tell the two indexes apart, so they need no definition.
struct TokenTag;
struct StarTag;
}  // namespace

const BuddyCfg* BuddyCfg::ByToken(int32_t tokenItemCfgId) {
  return query::Indexed<BuddyCfg, TokenTag, int32_t>(
      tokenItemCfgId, [](const BuddyCfg& r) { return r.tokenItemCfgId; }, true);
}

std::optional<int32_t> BuddyQualityCfg::TokensForNextStar(const BuddyQualityCfg& quality,
                                                          int32_t star) {
  // The current star is the index of the next star's cost. With five entries, stars 0 to 4 have a
  // cost and star 5 yields nullopt, meaning no further star.
  if (star < 0 || static_cast<std::size_t>(star) >= quality.listStarItemNum.size()) {
    return std::nullopt;
  }
  return quality.listStarItemNum[static_cast<std::size_t>(star)];
}

const BuddyStarCfg* BuddyStarCfg::Find(int32_t buddyCfgId, int32_t star) {
  using K = std::pair<int32_t, int32_t>;
  return query::Indexed<BuddyStarCfg, StarTag, K>(
      K{buddyCfgId, star},
      [](const BuddyStarCfg& r) {
        return K{r.buddyCfgId, r.star};
      },
      true);
}

BuddyStarCfg::Props BuddyStarCfg::PropertiesAt(int32_t buddyCfgId, int32_t star, int32_t wishStep,
                                               int32_t level) {
  Props p;
  const BuddyStarCfg* s = Find(buddyCfgId, star);
  // Without a star row there is no base to add to, so the default Props are returned and the wish
  // row is not consulted.
  if (s == nullptr) {
    query::Warn("BuddyStarCfg.PropertiesAt",
                "no row for buddy " + std::to_string(buddyCfgId) + " star " + std::to_string(star));
    return p;
  }
  p.health = query::QuadraticD(s->healthCoef, level);
  p.physicalAttack = query::QuadraticD(s->physicalAttackCoef, level);
  p.magicAttack = query::QuadraticD(s->magicAttackCoef, level);
  p.physicalDefence = query::QuadraticD(s->physicalDefenceCoef, level);
  p.magicDefence = query::QuadraticD(s->magicDefenceCoef, level);
  // A missing wish row is accepted without a warning and leaves the star values as they are.
  // wishStep selects the row, but the curves are still evaluated at the buddy's level.
  if (const BuddyWishCfg* w = BuddyWishCfg::Find(buddyCfgId, wishStep)) {
    p.health += query::QuadraticD(w->healthCoef, level);
    p.physicalAttack += query::QuadraticD(w->physicalAttackCoef, level);
    p.magicAttack += query::QuadraticD(w->magicAttackCoef, level);
    p.physicalDefence += query::QuadraticD(w->physicalDefenceCoef, level);
    p.magicDefence += query::QuadraticD(w->magicDefenceCoef, level);
  }
  return p;
}

const BuddyWishCfg* BuddyWishCfg::Find(int32_t buddycfgid, int32_t level) {
  return query::FirstWhere<BuddyWishCfg>(
      [&](const BuddyWishCfg& r) { return r.buddycfgid == buddycfgid && r.level == level; });
}

bool BuddyTowerCfg::Finished(int32_t currentFloor) {
  // With 50 rows, floor 50 is still to be played and 51 is finished. The signed cast keeps a
  // negative floor from comparing as a huge unsigned number.
  return currentFloor > static_cast<int64_t>(query::Count<BuddyTowerCfg>());
}

int32_t BuddyTowerBuffCfg::SpokenPercent(const BuddyTowerBuffCfg& buff) {
  // Integer division drops the remainder: a propadd of 1250 gives 12.
  return buff.propadd / 100;
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Buddy, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterBuddyTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Buddy, CFG_ADD_LOADER)
}

}  // namespace cfg
