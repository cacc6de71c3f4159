/*
 * Answers questions about tower, ranking, grab and boss rows. Some answers count or search a
 * loaded table through the query helpers, others only test the row passed in. The second half
 * compiles this group's tables and registers their loaders.
 */
#include "config/ChallengeTables.h"

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

namespace {
// Never defined; it serves only as the tag type of the index that GroundOfMap uses.
struct GroundTag;
}  // namespace

int32_t TowerCfg::FloorCount() {
  return static_cast<int32_t>(query::Count<TowerCfg>());
}

bool TowerCfg::CanClimb(int32_t progress, int32_t floorsWon) {
  const int32_t floors = FloorCount();
  // With 100 floors, progress 100 and 99 floors won can still climb; 100 won cannot.
  return progress <= floors && floorsWon < floors;
}

bool NewTowerCfg::Finished(int32_t nextFloor) {
  // With 50 rows, floor 50 is still open and 51 means finished.
  return nextFloor > static_cast<int64_t>(query::Count<NewTowerCfg>());
}

const FactionFightConstCfg* FactionFightConstCfg::First() {
  return query::First<FactionFightConstCfg>("FactionFightConstCfg.First");
}

int32_t GrabCfg::GroundOfMap(int32_t mapCfgId) {
  const GrabCfg* row = query::Indexed<GrabCfg, GroundTag, int32_t>(
      mapCfgId, [](const GrabCfg& r) { return r.mapCfgId; }, true);
  return row == nullptr ? 0 : row->id;
}

const TowerRankRawardCfg* TowerRankRawardCfg::ForPlace(int32_t place) {
  // Keeps a row whose minRank is 0 or less from matching a place below 1.
  if (place < 1) return nullptr;
  return query::FirstWhere<TowerRankRawardCfg>(
      [&](const TowerRankRawardCfg& r) { return r.minRank <= place && place <= r.maxRank; });
}

bool BossCfg::InLevelWindow(const BossCfg& boss, int32_t level) {
  return boss.minLevel <= level && level <= boss.maxLevel;
}

bool BossCfg::CanClearCooldown(const BossCfg& boss, int64_t gold) {
  return gold >= boss.killCDCost;
}

bool GrabCfg::InLevelWindow(const GrabCfg& ground, int32_t level) {
  return ground.minLevel <= level && level <= ground.maxLevel;
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Challenge, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterChallengeTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Challenge, CFG_ADD_LOADER)
}

}  // namespace cfg
