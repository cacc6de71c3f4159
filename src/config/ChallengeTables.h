// ChallengeTables
//
// World bosses, the two climbing towers and the weekly tower rewards, spot grabbing and the faction
// fight.
//
// Each table is a plain row struct read field by field in declaration order; the key is the
// first field. Lookups beyond the key are static functions of the table they read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/Records.h"
#include "config/Table.h"
#include "config/TableList.h"
#include "engine/Fields.h"

namespace cfg {

// One row per world boss.
struct BossCfg : Table<BossCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  std::string desc;
  std::string descPinyin;
  int32_t cd = 0;
  int32_t killCDCost = 0;
  int32_t group = 0;
  int32_t minLevel = 0;
  int32_t maxLevel = 0;
  std::vector<RankReward> listRankReward;

  // Whether a role of `level` may fight the boss: minLevel <= level <= maxLevel.
  static bool InLevelWindow(const BossCfg& boss, int32_t level);
  // Whether the kill cooldown can be cleared with `gold`: at least killCDCost (64-bit).
  static bool CanClearCooldown(const BossCfg& boss, int64_t gold);

  static constexpr const char* Path = "cfg.BossCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&BossCfg::id, &BossCfg::name, &BossCfg::pinyin, &BossCfg::desc,
                        &BossCfg::descPinyin, &BossCfg::cd, &BossCfg::killCDCost, &BossCfg::group,
                        &BossCfg::minLevel, &BossCfg::maxLevel, &BossCfg::listRankReward>{};
};

// One row per floor of the tower.
struct TowerCfg : Table<TowerCfg> {
  int32_t floorId = 0;
  std::string floorName;
  std::string floorNamePinyin;
  int32_t rewardId = 0;
  int32_t firstwinRewardId = 0;
  int32_t recommendCombat = 0;

  // The number of floors: the row count (floors are numbered 1 to it without gaps).
  static int32_t FloorCount();
  // Whether the tower can be climbed: progress at most the floor count and fewer floors won.
  static bool CanClimb(int32_t progress, int32_t floorsWon);

  static constexpr const char* Path = "cfg.TowerCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TowerCfg::floorId, &TowerCfg::floorName, &TowerCfg::floorNamePinyin,
                        &TowerCfg::rewardId, &TowerCfg::firstwinRewardId,
                        &TowerCfg::recommendCombat>{};
};

// One row per floor of the new tower.
struct NewTowerCfg : Table<NewTowerCfg> {
  int32_t floorId = 0;
  std::string floorName;
  std::string floorNamePinyin;
  int32_t rewardId = 0;

  // The new tower is finished once its next floor is greater than the row count.
  static bool Finished(int32_t nextFloor);

  static constexpr const char* Path = "cfg.NewTowerCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NewTowerCfg::floorId, &NewTowerCfg::floorName,
                        &NewTowerCfg::floorNamePinyin, &NewTowerCfg::rewardId>{};
};

// One row per band of the tower's weekly ranking.
struct TowerRankRawardCfg : Table<TowerRankRawardCfg> {
  int32_t id = 0;
  int32_t minRank = 0;
  int32_t maxRank = 0;
  int32_t rewardId = 0;

  // The weekly reward row of a place: the first row in file order whose band holds it; nullptr
  // for a place below 1.
  static const TowerRankRawardCfg* ForPlace(int32_t place);

  static constexpr const char* Path = "cfg.TowerRankRawardCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TowerRankRawardCfg::id, &TowerRankRawardCfg::minRank,
                        &TowerRankRawardCfg::maxRank, &TowerRankRawardCfg::rewardId>{};
};

// One row per grab ground (a map on which teams fight over guarded spots).
struct GrabCfg : Table<GrabCfg> {
  int32_t id = 0;
  int32_t mapCfgId = 0;
  int32_t minLevel = 0;
  int32_t maxLevel = 0;

  // The grab ground of a map (a later row of the same map replaces an earlier one); 0 for a map
  // without a ground.
  static int32_t GroundOfMap(int32_t mapCfgId);
  // Whether a role of `level` may enter the ground: minLevel <= level <= maxLevel.
  static bool InLevelWindow(const GrabCfg& ground, int32_t level);

  static constexpr const char* Path = "cfg.GrabCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&GrabCfg::id, &GrabCfg::mapCfgId, &GrabCfg::minLevel, &GrabCfg::maxLevel>{};
};

// One row per kind of grab spot.
struct GrabPlaceCfg : Table<GrabPlaceCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinYin;
  int32_t star = 0;
  static constexpr const char* Path = "cfg.GrabPlaceCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&GrabPlaceCfg::id, &GrabPlaceCfg::name, &GrabPlaceCfg::namePinYin,
                        &GrabPlaceCfg::star>{};
};

// Holds the faction fight's constants.
struct FactionFightConstCfg : Table<FactionFightConstCfg> {
  int32_t id = 0;
  int32_t battleMapCfgId = 0;
  int32_t battleActionPoint = 0;
  int32_t betCopper = 0;

  // The faction-fight constants: the first row in file order (nullptr, logged, when empty).
  static const FactionFightConstCfg* First();

  static constexpr const char* Path = "cfg.FactionFightConstCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&FactionFightConstCfg::id, &FactionFightConstCfg::battleMapCfgId,
                        &FactionFightConstCfg::battleActionPoint,
                        &FactionFightConstCfg::betCopper>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Challenge, CFG_EXTERN_TABLE)

}  // namespace cfg
