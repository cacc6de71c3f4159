// MountTables
//
// Mounts with their sounds, levels and bonuses, mount equipment with its levels and costs, and the
// feeding trough.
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

struct MountAttribute {
  int32_t type = 0;
  int32_t value = 0;
  static constexpr auto fields = engine::FieldList<&MountAttribute::type, &MountAttribute::value>{};
};

struct MoneyBean {
  int32_t id = 0;
  int32_t num = 0;
  static constexpr auto fields = engine::FieldList<&MoneyBean::id, &MoneyBean::num>{};
};

// One row per mount; the mount panel lists the mounts in file order.
struct MountCfg : Table<MountCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinyin;
  std::string getDesc;
  std::string getDescPinyin;
  int32_t playListCfgId = 0;
  int32_t getAudio = 0;
  int32_t ridingAudio = 0;
  int32_t awaitAudio = 0;
  int32_t additionType = 0;
  static constexpr const char* Path = "cfg.MountCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MountCfg::id, &MountCfg::name, &MountCfg::namePinyin, &MountCfg::getDesc,
                        &MountCfg::getDescPinyin, &MountCfg::playListCfgId, &MountCfg::getAudio,
                        &MountCfg::ridingAudio, &MountCfg::awaitAudio, &MountCfg::additionType>{};
};

// One row per level of a mount giving its bonuses.
struct MountAdditionCfg : Table<MountAdditionCfg> {
  int32_t id = 0;
  int32_t mountCfgId = 0;
  int32_t level = 0;
  float speedAdd = 0;
  std::vector<MountAttribute> attribute;

  // The first row in file order of (mount, level), or nullptr.
  static const MountAdditionCfg* Find(int32_t mountCfgId, int32_t level);

  static constexpr const char* Path = "cfg.MountAdditionCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MountAdditionCfg::id, &MountAdditionCfg::mountCfgId,
                        &MountAdditionCfg::level, &MountAdditionCfg::speedAdd,
                        &MountAdditionCfg::attribute>{};
};

// One row per level of a mount.
struct MountLevelCfg : Table<MountLevelCfg> {
  int32_t id = 0;
  int32_t mountCfgId = 0;
  int32_t level = 0;
  int32_t needExp = 0;
  int32_t equipCount = 0;

  // The first row in file order of (mount, level), or nullptr.
  static const MountLevelCfg* Find(int32_t mountCfgId, int32_t level);

  static constexpr const char* Path = "cfg.MountLevelCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MountLevelCfg::id, &MountLevelCfg::mountCfgId, &MountLevelCfg::level,
                        &MountLevelCfg::needExp, &MountLevelCfg::equipCount>{};
};

// One row per kind of mount equipment.
struct MountEquipCfg : Table<MountEquipCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinyin;
  int32_t quality = 0;
  std::vector<ItemCfgIdNum> unloadCostItem;
  std::vector<MoneyBean> xiLianCostMoney;
  std::vector<ItemCfgIdNum> xiLianCostItem;
  int32_t decomposeDropId = 0;

  // The currency costs of a list that name a currency (entries with a code of 0 or more).
  static std::vector<MoneyBean> CurrencyCosts(const std::vector<MoneyBean>& money);

  static constexpr const char* Path = "cfg.MountEquipCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MountEquipCfg::id, &MountEquipCfg::name, &MountEquipCfg::namePinyin,
                        &MountEquipCfg::quality, &MountEquipCfg::unloadCostItem,
                        &MountEquipCfg::xiLianCostMoney, &MountEquipCfg::xiLianCostItem,
                        &MountEquipCfg::decomposeDropId>{};
};

// One row per level of a kind of mount equipment.
struct MountEquipLevelCfg : Table<MountEquipLevelCfg> {
  int32_t id = 0;
  int32_t equipCfgId = 0;
  int32_t level = 0;
  int32_t decomposeDropId = 0;
  std::vector<ItemCfgIdNum> upLevelCostItem;
  MoneyBean upLevelCostMoney;

  // The first row in file order of (mount equipment, level), or nullptr.
  static const MountEquipLevelCfg* Find(int32_t equipCfgId, int32_t level);
  // The highest level present for a mount equipment kind (0 when it has no row).
  static int32_t MaxLevel(int32_t equipCfgId);

  static constexpr const char* Path = "cfg.MountEquipLevelCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MountEquipLevelCfg::id, &MountEquipLevelCfg::equipCfgId,
                        &MountEquipLevelCfg::level, &MountEquipLevelCfg::decomposeDropId,
                        &MountEquipLevelCfg::upLevelCostItem,
                        &MountEquipLevelCfg::upLevelCostMoney>{};
};

// One row per random event of the feeding trough, named by the server in the trough's interaction
// records.
struct MountProduceRewardCfg : Table<MountProduceRewardCfg> {
  int32_t id = 0;
  std::string randomEvent;
  std::string randomEventPinYin;
  static constexpr const char* Path = "cfg.MountProduceRewardCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MountProduceRewardCfg::id, &MountProduceRewardCfg::randomEvent,
                        &MountProduceRewardCfg::randomEventPinYin>{};
};

// The feeding-trough settings.
struct FeedingTroughCfg : Table<FeedingTroughCfg> {
  int32_t id = 0;
  int32_t totalNum = 0;
  ItemCfgIdNum openCostItem;
  std::string feedingCostItem;
  bool crossServer = false;
  ItemCfgIdNum beatenCostItem;
  int32_t bybeatenMountCoolingTime = 0;
  int32_t bybeatenDeductProgress = 0;
  ItemCfgIdNum protectionItem;
  int64_t protectionTime = 0;

  // The feeding-trough settings: the first row in file order (nullptr, logged, when empty).
  static const FeedingTroughCfg* First();
  // The feeding choices of feedingCostItem in order ("item,number;item,number"); entries that
  // are not two numbers are logged and skipped.
  static std::vector<ItemCfgIdNum> FeedingChoices(const FeedingTroughCfg& trough);

  static constexpr const char* Path = "cfg.FeedingTroughCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&FeedingTroughCfg::id, &FeedingTroughCfg::totalNum,
                        &FeedingTroughCfg::openCostItem, &FeedingTroughCfg::feedingCostItem,
                        &FeedingTroughCfg::crossServer, &FeedingTroughCfg::beatenCostItem,
                        &FeedingTroughCfg::bybeatenMountCoolingTime,
                        &FeedingTroughCfg::bybeatenDeductProgress,
                        &FeedingTroughCfg::protectionItem, &FeedingTroughCfg::protectionTime>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Mount, CFG_EXTERN_TABLE)

}  // namespace cfg
