// KongfuTables
//
// Kongfu souls with fixed and rolled properties, their stores and settings, and living skills with
// their levels and production recipes.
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

struct KongfuSoulRangeAndP {
  int32_t rangeUp = 0;
  int32_t rangeDown = 0;
  int32_t rangePossible = 0;
  static constexpr auto fields =
      engine::FieldList<&KongfuSoulRangeAndP::rangeUp, &KongfuSoulRangeAndP::rangeDown,
                        &KongfuSoulRangeAndP::rangePossible>{};
};

struct KongfuSoulPAndP {
  int32_t id = 0;
  int32_t possibility = 0;
  static constexpr auto fields =
      engine::FieldList<&KongfuSoulPAndP::id, &KongfuSoulPAndP::possibility>{};
};

// One row per kind of kongfu soul.
struct KongfuSoulCfg : Table<KongfuSoulCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t equipmentType = 0;
  int32_t level = 0;
  int32_t quality = 0;
  int32_t washNumber = 0;
  int32_t resolveNumber = 0;
  int32_t upLevelKongfuSoulCfgId = 0;
  std::vector<int32_t> fixedProperty;
  std::vector<int32_t> randomPossibility;
  std::vector<int32_t> randomProperty;
  int32_t upLevelProperty = 0;

  // Whether the soul can be raised to a better one (upLevelKongfuSoulCfgId 1 or more).
  static bool CanRaise(const KongfuSoulCfg& soul);

  static constexpr const char* Path = "cfg.KongfuSoulCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&KongfuSoulCfg::id, &KongfuSoulCfg::name, &KongfuSoulCfg::pinyin,
                        &KongfuSoulCfg::equipmentType, &KongfuSoulCfg::level,
                        &KongfuSoulCfg::quality, &KongfuSoulCfg::washNumber,
                        &KongfuSoulCfg::resolveNumber, &KongfuSoulCfg::upLevelKongfuSoulCfgId,
                        &KongfuSoulCfg::fixedProperty, &KongfuSoulCfg::randomPossibility,
                        &KongfuSoulCfg::randomProperty, &KongfuSoulCfg::upLevelProperty>{};
};

// The kongfu-soul settings.
struct KongfuSoulConstCfg : Table<KongfuSoulConstCfg> {
  int32_t id = 0;
  int32_t itemId = 0;
  int32_t washStoneToScoreRatio = 0;
  int32_t scoreToWashStoneRatio = 0;
  int32_t costItem = 0;
  bool isOpenUplevel = false;

  // The kongfu-soul settings: the first row in file order (nullptr, logged, when empty).
  static const KongfuSoulConstCfg* First();

  static constexpr const char* Path = "cfg.KongfuSoulConstCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&KongfuSoulConstCfg::id, &KongfuSoulConstCfg::itemId,
                        &KongfuSoulConstCfg::washStoneToScoreRatio,
                        &KongfuSoulConstCfg::scoreToWashStoneRatio, &KongfuSoulConstCfg::costItem,
                        &KongfuSoulConstCfg::isOpenUplevel>{};
};

// One row per property that a soul can carry (each property of a soul names a row by id and carries
// its own value).
struct KongfuSoulRandomPropertyCfg : Table<KongfuSoulRandomPropertyCfg> {
  int32_t id = 0;
  std::string propertyTag;
  std::string propertyTagPinyin;
  int32_t propertyType = 0;
  std::string propertyDesc;
  std::string propertyDescPinyin;
  std::vector<KongfuSoulRangeAndP> randomPossibility;
  float onePropertyScore = 0;
  int32_t appearLimit = 0;

  // The score of `value` points of this property: onePropertyScore * value, rounded.
  static int32_t Score(const KongfuSoulRandomPropertyCfg& property, int32_t value);

  static constexpr const char* Path = "cfg.KongfuSoulRandomPropertyCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &KongfuSoulRandomPropertyCfg::id, &KongfuSoulRandomPropertyCfg::propertyTag,
      &KongfuSoulRandomPropertyCfg::propertyTagPinyin, &KongfuSoulRandomPropertyCfg::propertyType,
      &KongfuSoulRandomPropertyCfg::propertyDesc, &KongfuSoulRandomPropertyCfg::propertyDescPinyin,
      &KongfuSoulRandomPropertyCfg::randomPossibility,
      &KongfuSoulRandomPropertyCfg::onePropertyScore, &KongfuSoulRandomPropertyCfg::appearLimit>{};
};

// One row per soul store with its drawing chances.
struct KongfuSoulWarehouseCfg : Table<KongfuSoulWarehouseCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  std::vector<KongfuSoulPAndP> randomPossibility;
  static constexpr const char* Path = "cfg.KongfuSoulWarehouseCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&KongfuSoulWarehouseCfg::id, &KongfuSoulWarehouseCfg::name,
                        &KongfuSoulWarehouseCfg::pinyin,
                        &KongfuSoulWarehouseCfg::randomPossibility>{};
};

// One row per living skill.
struct LivingCfg : Table<LivingCfg> {
  int32_t id = 0;
  int32_t type = 0;
  std::string name;
  std::string pinyin;
  int32_t maxUpgradeLevel = 0;

  // The living skill of a type; the later of two rows with the same type counts.
  static const LivingCfg* ByType(int32_t type);
  // Whether a living skill at `level` can be raised (below maxUpgradeLevel).
  static bool CanRaise(const LivingCfg& living, int32_t level);

  static constexpr const char* Path = "cfg.LivingCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&LivingCfg::id, &LivingCfg::type, &LivingCfg::name, &LivingCfg::pinyin,
                        &LivingCfg::maxUpgradeLevel>{};
};

// One row per production recipe.
struct LivingProduceCfg : Table<LivingProduceCfg> {
  int32_t id = 0;
  int32_t costVigour = 0;
  int32_t costTime = 0;
  int32_t itemCfgId = 0;
  int32_t produceAudioCfgId = 0;
  int32_t gainAudioCfgId = 0;
  int32_t gainAudioCfgId2 = 0;
  static constexpr const char* Path = "cfg.LivingProduceCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&LivingProduceCfg::id, &LivingProduceCfg::costVigour,
                        &LivingProduceCfg::costTime, &LivingProduceCfg::itemCfgId,
                        &LivingProduceCfg::produceAudioCfgId, &LivingProduceCfg::gainAudioCfgId,
                        &LivingProduceCfg::gainAudioCfgId2>{};
};

// One row per level of a living skill.
struct LivingUpgradeCfg : Table<LivingUpgradeCfg> {
  int32_t id = 0;
  int32_t livingCfgId = 0;
  int32_t level = 0;
  int32_t needMerit = 0;
  int32_t livingProduceCfgId = 0;
  int32_t value = 0;

  // The row of (living skill, level); of two rows with the same pair the later one counts.
  static const LivingUpgradeCfg* Find(int32_t livingCfgId, int32_t level);

  static constexpr const char* Path = "cfg.LivingUpgradeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&LivingUpgradeCfg::id, &LivingUpgradeCfg::livingCfgId,
                        &LivingUpgradeCfg::level, &LivingUpgradeCfg::needMerit,
                        &LivingUpgradeCfg::livingProduceCfgId, &LivingUpgradeCfg::value>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Kongfu, CFG_EXTERN_TABLE)

}  // namespace cfg
