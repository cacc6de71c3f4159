// ItemTables
//
// Items, equipment with its curves, upgrade stones and forging, gems, compose formulas, where to
// get things, jewelry with its curves, intensifying, levelling, trade limits and forging, recycling
// constants and the drop definitions behind every reward.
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

struct GetFixedList {
  int32_t getFixed = 0;
  int32_t id = 0;
  static constexpr auto fields = engine::FieldList<&GetFixedList::getFixed, &GetFixedList::id>{};
};

struct OneDrop {
  int32_t dropType = 0;
  int32_t id = 0;
  int32_t num = 0;
  static constexpr auto fields =
      engine::FieldList<&OneDrop::dropType, &OneDrop::id, &OneDrop::num>{};
};

// An experience amount as a function of the role level L.
struct ExpCoefs {
  int32_t func = 0;
  QuadraticCoef quadraticCoef;
  float extraCoef0 = 0;
  float extraCoef1 = 0;
  static constexpr auto fields = engine::FieldList<&ExpCoefs::func, &ExpCoefs::quadraticCoef,
                                                   &ExpCoefs::extraCoef0, &ExpCoefs::extraCoef1>{};
};

// One row per item.
struct ItemCfg : Table<ItemCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinyin;
  std::string desc;
  std::string descPinyin;
  std::string unit;
  std::string unitPinyin;
  int32_t recycleValue = 0;
  int32_t maxOwnNum = 0;
  int32_t type = 0;
  int32_t order = 0;
  int32_t gainAudioCfgId = 0;
  bool ifCanUse = false;
  bool ifConsumeAfterUse = false;
  int32_t useLevel = 0;
  int32_t openTime = 0;
  int32_t openAudioCfgId = 0;
  int32_t triggerLogicTreeCfgId = 0;
  int32_t randomTaskCfgId = 0;
  int32_t mountExp = 0;

  // Whether using the item plays openAudioCfgId (the value 1 and ids below 1 play nothing).
  static bool PlaysOpenAudio(const ItemCfg& item);

  static constexpr const char* Path = "cfg.ItemCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &ItemCfg::id, &ItemCfg::name, &ItemCfg::namePinyin, &ItemCfg::desc, &ItemCfg::descPinyin,
      &ItemCfg::unit, &ItemCfg::unitPinyin, &ItemCfg::recycleValue, &ItemCfg::maxOwnNum,
      &ItemCfg::type, &ItemCfg::order, &ItemCfg::gainAudioCfgId, &ItemCfg::ifCanUse,
      &ItemCfg::ifConsumeAfterUse, &ItemCfg::useLevel, &ItemCfg::openTime, &ItemCfg::openAudioCfgId,
      &ItemCfg::triggerLogicTreeCfgId, &ItemCfg::randomTaskCfgId, &ItemCfg::mountExp>{};
};

// One row per equipment model.
struct EquipmentCfg : Table<EquipmentCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t type = 0;
  int32_t color = 0;
  int32_t belong2MenPai = 0;
  int32_t level = 0;
  int32_t maxQuality = 0;
  int32_t embedNum = 0;
  int32_t advancedEmbedNum = 0;
  int32_t buyPrice = 0;
  QuadraticCoef sellPriceCoef;
  int32_t gainAudioCfgId = 0;
  static constexpr const char* Path = "cfg.EquipmentCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&EquipmentCfg::id, &EquipmentCfg::name, &EquipmentCfg::pinyin,
                        &EquipmentCfg::type, &EquipmentCfg::color, &EquipmentCfg::belong2MenPai,
                        &EquipmentCfg::level, &EquipmentCfg::maxQuality, &EquipmentCfg::embedNum,
                        &EquipmentCfg::advancedEmbedNum, &EquipmentCfg::buyPrice,
                        &EquipmentCfg::sellPriceCoef, &EquipmentCfg::gainAudioCfgId>{};
};

// One row per worn slot.
struct EquipmentPropCfg : Table<EquipmentPropCfg> {
  int32_t equipmentType = 0;
  int32_t propType = 0;
  static constexpr const char* Path = "cfg.EquipmentPropCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&EquipmentPropCfg::equipmentType, &EquipmentPropCfg::propType>{};
};

// One row per (slot, star) pair.
struct EquipmentQualityCfg : Table<EquipmentQualityCfg> {
  int32_t id = 0;
  int32_t star = 0;
  int32_t equipmentType = 0;
  float convertCoef = 0;
  QuadraticCoef prop;
  std::string recommendDesc;
  std::string recommendDescPinYin;

  // The row of (slot, star); of two rows with the same pair the later one counts.
  static const EquipmentQualityCfg* Find(int32_t equipmentType, int32_t star);
  // The full property at `quality`: rounded(curve * convertCoef).
  static int32_t FullProp(const EquipmentQualityCfg& row, int32_t quality);
  // The upgrade share at `quality`: rounded(curve * (convertCoef - 1)).
  static int32_t UpgradeShare(const EquipmentQualityCfg& row, int32_t quality);

  static constexpr const char* Path = "cfg.EquipmentQualityCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&EquipmentQualityCfg::id, &EquipmentQualityCfg::star,
                        &EquipmentQualityCfg::equipmentType, &EquipmentQualityCfg::convertCoef,
                        &EquipmentQualityCfg::prop, &EquipmentQualityCfg::recommendDesc,
                        &EquipmentQualityCfg::recommendDescPinYin>{};
};

// One row per (upgrade stone, star) pair.
struct EquipmentUpgradeCfg : Table<EquipmentUpgradeCfg> {
  int32_t id = 0;
  int32_t itemCfgId = 0;
  int32_t star = 0;
  int32_t itemNum = 0;
  int32_t probability = 0;
  int32_t probDesc = 0;
  int32_t minDegradeStar = 0;
  int32_t maxDegradeStar = 0;
  int32_t price = 0;
  int32_t UpgradeStoneType = 0;

  // The row of (stone, star); nullptr when the stone cannot take a piece to that star.
  static const EquipmentUpgradeCfg* Find(int32_t itemCfgId, int32_t star);
  // The distinct stones in the order they first appear in the file.
  static std::vector<int32_t> Stones();
  // A sure-success stone: its row for star 1 has UpgradeStoneType 3.
  static bool IsSureSuccess(int32_t itemCfgId);

  static constexpr const char* Path = "cfg.EquipmentUpgradeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&EquipmentUpgradeCfg::id, &EquipmentUpgradeCfg::itemCfgId,
                        &EquipmentUpgradeCfg::star, &EquipmentUpgradeCfg::itemNum,
                        &EquipmentUpgradeCfg::probability, &EquipmentUpgradeCfg::probDesc,
                        &EquipmentUpgradeCfg::minDegradeStar, &EquipmentUpgradeCfg::maxDegradeStar,
                        &EquipmentUpgradeCfg::price, &EquipmentUpgradeCfg::UpgradeStoneType>{};
};

// One row per gem and level.
struct GemCfg : Table<GemCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t type = 0;
  int32_t level = 0;
  int32_t nextLevelGemCfgId = 0;
  int32_t upgradeNeedNum = 0;
  int32_t propType = 0;
  int32_t propValue = 0;
  int32_t embedEquipmentType = 0;
  int32_t gainAudioCfgId = 0;

  // Whether an embedded gem of this row can be raised a level (-1 in upgradeNeedNum marks the top).
  static bool CanRaise(const GemCfg& gem);

  static constexpr const char* Path = "cfg.GemCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&GemCfg::id, &GemCfg::name, &GemCfg::pinyin, &GemCfg::type, &GemCfg::level,
                        &GemCfg::nextLevelGemCfgId, &GemCfg::upgradeNeedNum, &GemCfg::propType,
                        &GemCfg::propValue, &GemCfg::embedEquipmentType, &GemCfg::gainAudioCfgId>{};
};

// One row per equipment forging recipe.
struct ForgeCfg : Table<ForgeCfg> {
  int32_t id = 0;
  std::string forgePlan;
  std::string forgePlanPinYin;
  int32_t menpai = 0;
  int32_t level = 0;
  int32_t EquipmentType = 0;
  int32_t forgeBook = 0;
  int32_t forgeBookNumber = 0;
  int32_t auxiliary = 0;
  int32_t auxiliaryNumber = 0;
  int32_t forgeGet = 0;
  static constexpr const char* Path = "cfg.ForgeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ForgeCfg::id, &ForgeCfg::forgePlan, &ForgeCfg::forgePlanPinYin,
                        &ForgeCfg::menpai, &ForgeCfg::level, &ForgeCfg::EquipmentType,
                        &ForgeCfg::forgeBook, &ForgeCfg::forgeBookNumber, &ForgeCfg::auxiliary,
                        &ForgeCfg::auxiliaryNumber, &ForgeCfg::forgeGet>{};
};

// One row per compose formula.
struct FormulaCfg : Table<FormulaCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinyin;
  int32_t appearLocation = 0;
  int32_t specificMempai = 0;
  int32_t targetItemId = 0;
  int32_t targetGemId = 0;
  std::vector<ItemCfgIdNum> listItemCfgIdNum;

  // Whether the formula produces a gem (targetGemId 1 or more takes precedence over the item).
  static bool ProducesGem(const FormulaCfg& formula);

  static constexpr const char* Path = "cfg.FormulaCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&FormulaCfg::id, &FormulaCfg::name, &FormulaCfg::namePinyin,
                        &FormulaCfg::appearLocation, &FormulaCfg::specificMempai,
                        &FormulaCfg::targetItemId, &FormulaCfg::targetGemId,
                        &FormulaCfg::listItemCfgIdNum>{};
};

// One row per obtainable thing, telling where to get it.
struct GetCfg : Table<GetCfg> {
  int32_t getId = 0;
  std::vector<GetFixedList> getFixedPanel;
  std::vector<int32_t> activityPanel;
  std::string desc;
  std::string descPinYin;

  // The activities offered for the thing: activityPanel up to its first -1.
  static std::vector<int32_t> OfferedActivities(const GetCfg& row);

  static constexpr const char* Path = "cfg.GetCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&GetCfg::getId, &GetCfg::getFixedPanel, &GetCfg::activityPanel,
                        &GetCfg::desc, &GetCfg::descPinYin>{};
};

// One row per jewelry model.
struct JewelryCfg : Table<JewelryCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t type = 0;
  int32_t color = 0;
  int32_t belong2MenPai = 0;
  int32_t level = 0;
  int32_t maxQuality = 0;
  int32_t embedNum = 0;
  int32_t advancedEmbedNum = 0;
  int32_t gainAudioCfgId = 0;
  int32_t highNeedItemId = 0;
  int32_t needItemNum = 0;
  static constexpr const char* Path = "cfg.JewelryCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&JewelryCfg::id, &JewelryCfg::name, &JewelryCfg::pinyin, &JewelryCfg::type,
                        &JewelryCfg::color, &JewelryCfg::belong2MenPai, &JewelryCfg::level,
                        &JewelryCfg::maxQuality, &JewelryCfg::embedNum,
                        &JewelryCfg::advancedEmbedNum, &JewelryCfg::gainAudioCfgId,
                        &JewelryCfg::highNeedItemId, &JewelryCfg::needItemNum>{};
};

// One row per jewelry slot.
struct JewelryPropCfg : Table<JewelryPropCfg> {
  int32_t jewelryType = 0;
  int32_t propType = 0;
  std::string propName;
  std::string propNamePinyin;
  static constexpr const char* Path = "cfg.JewelryPropCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&JewelryPropCfg::jewelryType, &JewelryPropCfg::propType,
                        &JewelryPropCfg::propName, &JewelryPropCfg::propNamePinyin>{};
};

struct JewelryQualityCfg : Table<JewelryQualityCfg> {
  int32_t id = 0;
  int32_t star = 0;
  int32_t jewelryType = 0;
  float convertCoef = 0;
  QuadraticCoef prop;
  std::string recommendDesc;
  std::string recommendDescPinYin;

  // The row of (jewelry slot, star); of two rows with the same pair the later one counts.
  static const JewelryQualityCfg* Find(int32_t jewelryType, int32_t star);
  // The full property at `quality`: rounded(curve * convertCoef).
  static int32_t FullProp(const JewelryQualityCfg& row, int32_t quality);

  static constexpr const char* Path = "cfg.JewelryQualityCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&JewelryQualityCfg::id, &JewelryQualityCfg::star,
                        &JewelryQualityCfg::jewelryType, &JewelryQualityCfg::convertCoef,
                        &JewelryQualityCfg::prop, &JewelryQualityCfg::recommendDesc,
                        &JewelryQualityCfg::recommendDescPinYin>{};
};

// One row per (jewelry slot, paired equipment slot, equipment star); the inherited share of a
// jewelry piece.
struct JewelryAddCfg : Table<JewelryAddCfg> {
  int32_t id = 0;
  int32_t euqipType = 0;
  int32_t jewelryType = 0;
  int32_t equipStar = 0;
  int32_t addPercent = 0;

  // The equipment slot paired with a jewelry slot: that of the first row naming the jewelry slot
  // (0 when none does).
  static int32_t PairedEquipType(int32_t jewelryType);
  // The row of (jewelry slot, equipment slot, equipment star); the later of two rows counts.
  static const JewelryAddCfg* Find(int32_t jewelryType, int32_t euqipType, int32_t equipStar);

  static constexpr const char* Path = "cfg.JewelryAddCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&JewelryAddCfg::id, &JewelryAddCfg::euqipType, &JewelryAddCfg::jewelryType,
                        &JewelryAddCfg::equipStar, &JewelryAddCfg::addPercent>{};
};

// One row per (intensify stone, star) pair, indexed by (itemCfgId, star); the intensify panel
// offers the distinct stones in file order.
struct JewelryUpgradeCfg : Table<JewelryUpgradeCfg> {
  int32_t id = 0;
  int32_t itemCfgId = 0;
  int32_t needItemNum = 0;
  int32_t returnItemNum = 0;
  int32_t itemCfgId2 = 0;
  int32_t needItemNum2 = 0;
  int32_t returnItemNum2 = 0;
  int32_t currency = 0;
  int32_t needCurencyNum = 0;
  int32_t returnCurencyNum = 0;
  int32_t star = 0;
  int32_t probability = 0;
  int32_t probDesc = 0;
  int32_t minDegradeStar = 0;
  int32_t maxDegradeStar = 0;
  int32_t UpgradeStoneType = 0;

  // The row of (stone, star); nullptr when there is none.
  static const JewelryUpgradeCfg* Find(int32_t itemCfgId, int32_t star);
  // The distinct stones in file order.
  static std::vector<int32_t> Stones();

  static constexpr const char* Path = "cfg.JewelryUpgradeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&JewelryUpgradeCfg::id, &JewelryUpgradeCfg::itemCfgId,
                        &JewelryUpgradeCfg::needItemNum, &JewelryUpgradeCfg::returnItemNum,
                        &JewelryUpgradeCfg::itemCfgId2, &JewelryUpgradeCfg::needItemNum2,
                        &JewelryUpgradeCfg::returnItemNum2, &JewelryUpgradeCfg::currency,
                        &JewelryUpgradeCfg::needCurencyNum, &JewelryUpgradeCfg::returnCurencyNum,
                        &JewelryUpgradeCfg::star, &JewelryUpgradeCfg::probability,
                        &JewelryUpgradeCfg::probDesc, &JewelryUpgradeCfg::minDegradeStar,
                        &JewelryUpgradeCfg::maxDegradeStar, &JewelryUpgradeCfg::UpgradeStoneType>{};
};

// One row per jewelry model that can be levelled up.
struct JewelryUpLevelCfg : Table<JewelryUpLevelCfg> {
  int32_t id = 0;
  int32_t needItemId1 = 0;
  int32_t needItemNum1 = 0;
  int32_t needItemId2 = 0;
  int32_t needItemNum2 = 0;
  int32_t returnJewelryId = 0;
  static constexpr const char* Path = "cfg.JewelryUpLevelCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&JewelryUpLevelCfg::id, &JewelryUpLevelCfg::needItemId1,
                        &JewelryUpLevelCfg::needItemNum1, &JewelryUpLevelCfg::needItemId2,
                        &JewelryUpLevelCfg::needItemNum2, &JewelryUpLevelCfg::returnJewelryId>{};
};

struct JewelryForgeCfg : Table<JewelryForgeCfg> {
  int32_t id = 0;
  std::string forgePlan;
  std::string forgePlanPinYin;
  int32_t menpai = 0;
  int32_t level = 0;
  int32_t EquipmentType = 0;
  int32_t forgeBook = 0;
  int32_t forgeBookNumber = 0;
  int32_t auxiliary = 0;
  int32_t auxiliaryNumber = 0;
  int32_t forgeGet = 0;
  static constexpr const char* Path = "cfg.JewelryForgeCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &JewelryForgeCfg::id, &JewelryForgeCfg::forgePlan, &JewelryForgeCfg::forgePlanPinYin,
      &JewelryForgeCfg::menpai, &JewelryForgeCfg::level, &JewelryForgeCfg::EquipmentType,
      &JewelryForgeCfg::forgeBook, &JewelryForgeCfg::forgeBookNumber, &JewelryForgeCfg::auxiliary,
      &JewelryForgeCfg::auxiliaryNumber, &JewelryForgeCfg::forgeGet>{};
};

// How often jewelry may change hands.
struct JewelryDealTimesCfg : Table<JewelryDealTimesCfg> {
  int32_t star = 0;
  int32_t dealTimes = 0;

  // Trades left for a piece of `star` after `made` trades: dealTimes - made (not below 0), or 999
  // when dealTimes is 0 or below (unlimited); none when the star has no row.
  static std::optional<int32_t> RemainingTrades(int32_t star, int32_t made);

  static constexpr const char* Path = "cfg.JewelryDealTimesCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&JewelryDealTimesCfg::star, &JewelryDealTimesCfg::dealTimes>{};
};

// One row per star, the yield of breaking jewelry down.
struct JewelryResolveCfg : Table<JewelryResolveCfg> {
  int32_t id = 0;
  int32_t star = 0;
  int32_t lowDropId = 0;
  int32_t highDropId = 0;
  static constexpr const char* Path = "cfg.JewelryResolveCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&JewelryResolveCfg::id, &JewelryResolveCfg::star,
                        &JewelryResolveCfg::lowDropId, &JewelryResolveCfg::highDropId>{};
};

// Recycling constants; only the first row in file order is read.
struct RecycleConstantCfg : Table<RecycleConstantCfg> {
  int32_t id = 0;
  int32_t ItemMax = 0;
  int32_t npcid = 0;

  // The recycling constants: the first row in file order (nullptr, logged, when empty).
  static const RecycleConstantCfg* First();

  static constexpr const char* Path = "cfg.RecycleConstantCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&RecycleConstantCfg::id, &RecycleConstantCfg::ItemMax,
                        &RecycleConstantCfg::npcid>{};
};

// One row per reward definition.
struct DropMainCfg : Table<DropMainCfg> {
  int32_t id = 0;
  int32_t vigour = 0;
  int32_t merit = 0;
  int32_t diamond = 0;
  int32_t gold = 0;
  int32_t silver = 0;
  int32_t bully = 0;
  int32_t brotherhood = 0;
  int32_t kind = 0;
  int32_t dreamPoint = 0;
  int32_t dreamCoin = 0;
  int32_t dreamExp = 0;
  QuadraticCoef copper;
  int32_t glory = 0;
  int64_t knowledgeexp = 0;
  ExpCoefs exp;
  ExpCoefs buddyExp;
  std::vector<OneDrop> listFixedDrop;
  std::vector<OneDrop> listMightDrop;
  int32_t extraDropType = 0;
  int32_t extraDropMainCfgId = 0;
  int32_t wood = 0;
  int32_t valuables = 0;
  int32_t food = 0;
  int32_t air = 0;

  // An experience amount at role level `level` (single precision): with m = 1 + extraCoef1, the
  // curve times m is compared with extraCoef0 times m; func 0 (Max) takes the larger, func 1 (Min)
  // the smaller and never less than 1; the result is rounded.
  static int32_t ExpAmount(const ExpCoefs& coefs, int32_t level);
  // The copper of a drop at `level`: the rounded copper curve.
  static int32_t CopperAt(const DropMainCfg& drop, int32_t level);

  static constexpr const char* Path = "cfg.DropMainCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &DropMainCfg::id, &DropMainCfg::vigour, &DropMainCfg::merit, &DropMainCfg::diamond,
      &DropMainCfg::gold, &DropMainCfg::silver, &DropMainCfg::bully, &DropMainCfg::brotherhood,
      &DropMainCfg::kind, &DropMainCfg::dreamPoint, &DropMainCfg::dreamCoin, &DropMainCfg::dreamExp,
      &DropMainCfg::copper, &DropMainCfg::glory, &DropMainCfg::knowledgeexp, &DropMainCfg::exp,
      &DropMainCfg::buddyExp, &DropMainCfg::listFixedDrop, &DropMainCfg::listMightDrop,
      &DropMainCfg::extraDropType, &DropMainCfg::extraDropMainCfgId, &DropMainCfg::wood,
      &DropMainCfg::valuables, &DropMainCfg::food, &DropMainCfg::air>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Item, CFG_EXTERN_TABLE)

}  // namespace cfg
