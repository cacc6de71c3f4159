// DreamTables
//
// Dream mode: plays, floors and ending spots, level steps, dream skills and items, plot spots and
// branches, achievements, cards with branches and sets, and Zhougong entries.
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

// One flat property bonus.
struct DreamProp {
  int32_t propType = 0;
  int32_t initNum = 0;
  static constexpr auto fields = engine::FieldList<&DreamProp::propType, &DreamProp::initNum>{};
};

// One choice of a plot.
struct PlotBranch {
  std::string branchName;
  std::string branchNamepinyin;
  int32_t dropId = 0;
  int32_t branchRondomPropGroup = 0;
  int32_t newSpotCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&PlotBranch::branchName, &PlotBranch::branchNamepinyin, &PlotBranch::dropId,
                        &PlotBranch::branchRondomPropGroup, &PlotBranch::newSpotCfgId>{};
};

// One row per dream play.
struct DreamPlayCfg : Table<DreamPlayCfg> {
  int32_t id = 0;
  std::string playName;
  std::string playNamePinyin;
  int32_t npcType = 0;
  int32_t resurgenceItem = 0;
  int32_t recoverHpPercent1 = 0;
  int32_t itemId = 0;
  int32_t freshRecoverHp = 0;
  std::string raiding_cost;
  static constexpr const char* Path = "cfg.DreamPlayCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DreamPlayCfg::id, &DreamPlayCfg::playName, &DreamPlayCfg::playNamePinyin,
                        &DreamPlayCfg::npcType, &DreamPlayCfg::resurgenceItem,
                        &DreamPlayCfg::recoverHpPercent1, &DreamPlayCfg::itemId,
                        &DreamPlayCfg::freshRecoverHp, &DreamPlayCfg::raiding_cost>{};
};

// One row per floor of a play.
struct DreamFloorCfg : Table<DreamFloorCfg> {
  int32_t id = 0;
  int32_t dreamPlayId = 0;
  int32_t floor = 0;
  std::string bornDes;
  std::string bornDesPinyin;

  // The first row in file order of (play, floor), or nullptr.
  static const DreamFloorCfg* Find(int32_t dreamPlayId, int32_t floor);

  static constexpr const char* Path = "cfg.DreamFloorCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DreamFloorCfg::id, &DreamFloorCfg::dreamPlayId, &DreamFloorCfg::floor,
                        &DreamFloorCfg::bornDes, &DreamFloorCfg::bornDesPinyin>{};
};

// One row per ending spot.
struct DreamEndCfg : Table<DreamEndCfg> {
  int32_t id = 0;
  int32_t endAudio = 0;
  std::string desc;
  std::string descPinyin;
  int32_t endDropId = 0;
  static constexpr const char* Path = "cfg.DreamEndCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DreamEndCfg::id, &DreamEndCfg::endAudio, &DreamEndCfg::desc,
                        &DreamEndCfg::descPinyin, &DreamEndCfg::endDropId>{};
};

// Holds dream mode's constants.
struct DreamConstCfg : Table<DreamConstCfg> {
  int32_t id = 0;
  int32_t mapId = 0;
  int32_t currencyNum = 0;
  int32_t skillRefreshGold = 0;
  int32_t itemRefreshGold = 0;
  int32_t endAudio = 0;
  int32_t seek = 0;

  // The dream-mode constants: the first row in file order (nullptr, logged, when empty).
  static const DreamConstCfg* First();

  static constexpr const char* Path = "cfg.DreamConstCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DreamConstCfg::id, &DreamConstCfg::mapId, &DreamConstCfg::currencyNum,
                        &DreamConstCfg::skillRefreshGold, &DreamConstCfg::itemRefreshGold,
                        &DreamConstCfg::endAudio, &DreamConstCfg::seek>{};
};

// One row per level of a dream run.
struct DreamLevelCfg : Table<DreamLevelCfg> {
  int32_t level = 0;
  int32_t needExp = 0;
  bool isTriggerSkill = false;
  bool isTriggerItem = false;
  static constexpr const char* Path = "cfg.DreamLevelCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DreamLevelCfg::level, &DreamLevelCfg::needExp,
                        &DreamLevelCfg::isTriggerSkill, &DreamLevelCfg::isTriggerItem>{};
};

// One row per dream skill.
struct DreamTrickCfg : Table<DreamTrickCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  std::string desc;
  std::string descPinyin;
  int32_t maxLevel = 0;
  int32_t maxLevelId = 0;
  int32_t maxLevelItem = 0;
  static constexpr const char* Path = "cfg.DreamTrickCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DreamTrickCfg::id, &DreamTrickCfg::name, &DreamTrickCfg::pinyin,
                        &DreamTrickCfg::desc, &DreamTrickCfg::descPinyin, &DreamTrickCfg::maxLevel,
                        &DreamTrickCfg::maxLevelId, &DreamTrickCfg::maxLevelItem>{};
};

// One row per dream item (sold in the dream shop and offered in item choices).
struct DreamItemCfg : Table<DreamItemCfg> {
  int32_t id = 0;
  std::string itemName;
  std::string itemNamePinyin;
  std::string desc;
  std::string descPinyin;
  int32_t currencyType = 0;
  int32_t price = 0;
  int32_t maxNum = 0;
  int32_t propType = 0;
  int32_t addPercent = 0;
  std::vector<DreamProp> propList;
  static constexpr const char* Path = "cfg.DreamItemCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DreamItemCfg::id, &DreamItemCfg::itemName, &DreamItemCfg::itemNamePinyin,
                        &DreamItemCfg::desc, &DreamItemCfg::descPinyin, &DreamItemCfg::currencyType,
                        &DreamItemCfg::price, &DreamItemCfg::maxNum, &DreamItemCfg::propType,
                        &DreamItemCfg::addPercent, &DreamItemCfg::propList>{};
};

// One row per plot spot (a spot of a dream floor that asks the player to choose).
struct DreamPlotCfg : Table<DreamPlotCfg> {
  int32_t id = 0;
  std::vector<PlotBranch> branchList;

  // The branches offered as choices: those not named "-1", in list order.
  static std::vector<const PlotBranch*> OfferedBranches(const DreamPlotCfg& plot);

  static constexpr const char* Path = "cfg.DreamPlotCfg.oc";
  static constexpr auto fields = engine::FieldList<&DreamPlotCfg::id, &DreamPlotCfg::branchList>{};
};

// One row per battle of dream mode.
struct DreamBattleCfg : Table<DreamBattleCfg> {
  int32_t id = 0;
  int32_t battleId = 0;
  int32_t dropId = 0;
  int32_t newSpotCfgId = 0;
  static constexpr const char* Path = "cfg.DreamBattleCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DreamBattleCfg::id, &DreamBattleCfg::battleId, &DreamBattleCfg::dropId,
                        &DreamBattleCfg::newSpotCfgId>{};
};

// One row per random event of dream mode.
struct DreamRandomEventCfg : Table<DreamRandomEventCfg> {
  int32_t id = 0;
  int32_t dropId = 0;
  int32_t branchRondomPropGroup = 0;
  int32_t newSpotCfgId = 0;
  static constexpr const char* Path = "cfg.DreamRandomEventCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DreamRandomEventCfg::id, &DreamRandomEventCfg::dropId,
                        &DreamRandomEventCfg::branchRondomPropGroup,
                        &DreamRandomEventCfg::newSpotCfgId>{};
};

// One row per dream achievement.
struct DreamAchieveCfg : Table<DreamAchieveCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinyin;
  std::string desc;
  std::string descPinyin;
  int32_t dropId = 0;
  static constexpr const char* Path = "cfg.DreamAchieveCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DreamAchieveCfg::id, &DreamAchieveCfg::name, &DreamAchieveCfg::namePinyin,
                        &DreamAchieveCfg::desc, &DreamAchieveCfg::descPinyin,
                        &DreamAchieveCfg::dropId>{};
};

// One row per card.
struct DreamCardCfg : Table<DreamCardCfg> {
  int32_t id = 0;
  std::string cardName;
  std::string cardNamePinyin;
  static constexpr const char* Path = "cfg.DreamCardCfg.oc";
  static constexpr auto fields = engine::FieldList<&DreamCardCfg::id, &DreamCardCfg::cardName,
                                                   &DreamCardCfg::cardNamePinyin>{};
};

// One row per level of one branch of a card.
struct DreamCardLevelCfg : Table<DreamCardLevelCfg> {
  int32_t id = 0;
  int32_t branchCardId = 0;
  int32_t cardCfgId = 0;
  std::string branchName;
  std::string branchNamePinyin;
  int32_t level = 0;
  int32_t needItemId1 = 0;
  int32_t needItemNum1 = 0;
  int32_t needItemId2 = 0;
  int32_t needItemNum2 = 0;
  int32_t currency = 0;
  int32_t currencyNum = 0;
  int32_t addHp = 0;
  int32_t addMagAtk = 0;
  int32_t addPhyAtk = 0;
  int32_t addMagDef = 0;
  int32_t addPhyDef = 0;
  int32_t addXuanAtk = 0;
  int32_t addXuanDef = 0;

  // The first row in file order of (card, branch, level), or nullptr.
  static const DreamCardLevelCfg* Find(int32_t cardCfgId, int32_t branchCardId, int32_t level);
  // The row of the next level: the first row of (card, branch, level + 1), wherever it stands in
  // the file; nullptr at the top.
  static const DreamCardLevelCfg* NextLevel(const DreamCardLevelCfg& current);

  static constexpr const char* Path = "cfg.DreamCardLevelCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &DreamCardLevelCfg::id, &DreamCardLevelCfg::branchCardId, &DreamCardLevelCfg::cardCfgId,
      &DreamCardLevelCfg::branchName, &DreamCardLevelCfg::branchNamePinyin,
      &DreamCardLevelCfg::level, &DreamCardLevelCfg::needItemId1, &DreamCardLevelCfg::needItemNum1,
      &DreamCardLevelCfg::needItemId2, &DreamCardLevelCfg::needItemNum2,
      &DreamCardLevelCfg::currency, &DreamCardLevelCfg::currencyNum, &DreamCardLevelCfg::addHp,
      &DreamCardLevelCfg::addMagAtk, &DreamCardLevelCfg::addPhyAtk, &DreamCardLevelCfg::addMagDef,
      &DreamCardLevelCfg::addPhyDef, &DreamCardLevelCfg::addXuanAtk,
      &DreamCardLevelCfg::addXuanDef>{};
};

// One row per set level of a card.
struct DreamCardSuitCfg : Table<DreamCardSuitCfg> {
  int32_t id = 0;
  int32_t cardCfgId = 0;
  int32_t needLevel = 0;
  int32_t addHp = 0;
  int32_t addMagAtk = 0;
  int32_t addPhyAtk = 0;
  int32_t addMagDef = 0;
  int32_t addPhyDef = 0;
  int32_t addXuanAtk = 0;
  int32_t addXuanDef = 0;

  // The first row in file order of (card, set level), or nullptr.
  static const DreamCardSuitCfg* Find(int32_t cardCfgId, int32_t needLevel);

  static constexpr const char* Path = "cfg.DreamCardSuitCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DreamCardSuitCfg::id, &DreamCardSuitCfg::cardCfgId,
                        &DreamCardSuitCfg::needLevel, &DreamCardSuitCfg::addHp,
                        &DreamCardSuitCfg::addMagAtk, &DreamCardSuitCfg::addPhyAtk,
                        &DreamCardSuitCfg::addMagDef, &DreamCardSuitCfg::addPhyDef,
                        &DreamCardSuitCfg::addXuanAtk, &DreamCardSuitCfg::addXuanDef>{};
};

// One row per Zhougong entry, a bonus line that the player raises with dream points.
struct ZhouGongCfg : Table<ZhouGongCfg> {
  int32_t id = 0;
  std::string zhougongName;
  std::string zhougongNamePinyin;
  std::string zhougongDes;
  std::string zhougongDesPinyin;
  static constexpr const char* Path = "cfg.ZhouGongCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ZhouGongCfg::id, &ZhouGongCfg::zhougongName,
                        &ZhouGongCfg::zhougongNamePinyin, &ZhouGongCfg::zhougongDes,
                        &ZhouGongCfg::zhougongDesPinyin>{};
};

// One row per level of a Zhougong entry.
struct ZhouGongLevelCfg : Table<ZhouGongLevelCfg> {
  int32_t id = 0;
  int32_t zhougongCfgId = 0;
  int32_t level = 0;
  int32_t needDreamPoint = 0;
  int32_t propType = 0;
  int32_t addPercent = 0;
  std::vector<DreamProp> propList;
  int32_t additionType = 0;
  std::string additionName;
  std::string additionPinyin;
  int32_t value = 0;
  bool isPercent = false;

  // The first row in file order of (Zhougong entry, level), or nullptr.
  static const ZhouGongLevelCfg* Find(int32_t zhougongCfgId, int32_t level);
  // The row of the next level: the first row of (entry, level + 1), wherever it stands in the
  // file; nullptr at the top.
  static const ZhouGongLevelCfg* NextLevel(const ZhouGongLevelCfg& current);

  static constexpr const char* Path = "cfg.ZhouGongLevelCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &ZhouGongLevelCfg::id, &ZhouGongLevelCfg::zhougongCfgId, &ZhouGongLevelCfg::level,
      &ZhouGongLevelCfg::needDreamPoint, &ZhouGongLevelCfg::propType, &ZhouGongLevelCfg::addPercent,
      &ZhouGongLevelCfg::propList, &ZhouGongLevelCfg::additionType, &ZhouGongLevelCfg::additionName,
      &ZhouGongLevelCfg::additionPinyin, &ZhouGongLevelCfg::value, &ZhouGongLevelCfg::isPercent>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Dream, CFG_EXTERN_TABLE)

}  // namespace cfg
