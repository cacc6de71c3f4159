// RoleTables
//
// Role bodies, levels and base properties, schools and their ranks, change of school, veins and
// breakthroughs, combat grades, masks, medals, random-name parts, achievements, property types,
// combat-power weights and world levels.
//
// Each table is a plain row struct read field by field in declaration order; the key is the
// first field. Lookups beyond the key are static functions of the table they read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/Records.h"
#include "config/Table.h"
#include "config/TableList.h"
#include "engine/Fields.h"

namespace cfg {

// The five base properties of a role at one level in one school.
struct BaseProp {
  int32_t health = 0;
  int32_t physicalAttack = 0;
  int32_t magicAttack = 0;
  int32_t physicalDefence = 0;
  int32_t magicDefence = 0;
  static constexpr auto fields =
      engine::FieldList<&BaseProp::health, &BaseProp::physicalAttack, &BaseProp::magicAttack,
                        &BaseProp::physicalDefence, &BaseProp::magicDefence>{};
};

struct EvaluateRank {
  std::vector<int32_t> listLimit;
  static constexpr auto fields = engine::FieldList<&EvaluateRank::listLimit>{};
};

// One row per role body (the appearance chosen at role creation).
struct RoleCfg : Table<RoleCfg> {
  int32_t id = 0;
  std::string desc;
  int32_t gender = 0;
  int32_t introAudioCfgId = 0;
  int32_t height = 0;
  std::string postfix;
  static constexpr const char* Path = "cfg.RoleCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&RoleCfg::id, &RoleCfg::desc, &RoleCfg::gender, &RoleCfg::introAudioCfgId,
                        &RoleCfg::height, &RoleCfg::postfix>{};
};

// One row per role level.
struct RoleUpgradeCfg : Table<RoleUpgradeCfg> {
  int32_t level = 0;
  int32_t needExp = 0;
  int32_t buddyNeedExp = 0;
  std::vector<BaseProp> listBasePropInMenPai;

  // The highest role level: the level of the last row in file order, not the largest key.
  static std::optional<int32_t> MaxLevel();
  // Total experience of a role at (level, exp), as the level ranking counts it: exp plus the
  // needExp of levels 1 to level - 1 (missing level rows count 0 and are logged).
  static int64_t TotalExp(int32_t level, int64_t exp);

  static constexpr const char* Path = "cfg.RoleUpgradeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&RoleUpgradeCfg::level, &RoleUpgradeCfg::needExp,
                        &RoleUpgradeCfg::buddyNeedExp, &RoleUpgradeCfg::listBasePropInMenPai>{};
};

// One row per school.
struct MenPaiCfg : Table<MenPaiCfg> {
  int32_t menPai = 0;
  std::string name;
  std::string pinyin;
  std::string desc;
  std::string descPinyin;
  int32_t taskLoopCfgId = 0;

  // The school offered at school-menu position `position` (from 0): the row with key position + 1.
  static const MenPaiCfg* AtMenuPosition(int32_t position);

  static constexpr const char* Path = "cfg.MenPaiCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MenPaiCfg::menPai, &MenPaiCfg::name, &MenPaiCfg::pinyin, &MenPaiCfg::desc,
                        &MenPaiCfg::descPinyin, &MenPaiCfg::taskLoopCfgId>{};
};

// One row per school rank.
struct MenPaiLevelCfg : Table<MenPaiLevelCfg> {
  int32_t id = 0;
  int32_t menPai = 0;
  std::string menpaiTitle;
  std::string menpaiTitlePinyin;
  static constexpr const char* Path = "cfg.MenPaiLevelCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MenPaiLevelCfg::id, &MenPaiLevelCfg::menPai, &MenPaiLevelCfg::menpaiTitle,
                        &MenPaiLevelCfg::menpaiTitlePinyin>{};
};

// One row per group of school-bound things that a change of school converts.
struct TranMenpaiCfg : Table<TranMenpaiCfg> {
  int32_t id = 0;
  int32_t tranType = 0;
  std::vector<int32_t> listId;

  struct Conversion {
    int32_t tranType = 0;
    int32_t oldId = 0;
    int32_t newId = 0;
  };
  // What a change of school converts, row by row in file order: the rows of the converted kinds
  // (skills 0, tasks 1, equipment 2, spots 5, achievements 6) with the ids at the old and the new
  // school's entries. A row lacking an entry for either school is logged and skipped.
  static std::vector<Conversion> Conversions(int32_t oldMenPai, int32_t newMenPai);

  static constexpr const char* Path = "cfg.TranMenpaiCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TranMenpaiCfg::id, &TranMenpaiCfg::tranType, &TranMenpaiCfg::listId>{};
};

// The constants of a change of school.
struct TranMenpaiConstCfg : Table<TranMenpaiConstCfg> {
  int32_t id = 0;
  int32_t cdTime = 0;
  int32_t itemId = 0;
  int32_t needLevel = 0;

  // The change-of-school constants: the first row in file order (nullptr, logged, when empty).
  static const TranMenpaiConstCfg* First();

  static constexpr const char* Path = "cfg.TranMenpaiConstCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TranMenpaiConstCfg::id, &TranMenpaiConstCfg::cdTime,
                        &TranMenpaiConstCfg::itemId, &TranMenpaiConstCfg::needLevel>{};
};

// One row per meridian (vein); the vein list shows the rows in file order.
struct VeinCfg : Table<VeinCfg> {
  int32_t propType = 0;
  std::string propName;
  std::string propPinyin;
  std::string veinName;
  std::string veinPinyin;
  int32_t unitProp = 0;
  int32_t needitem = 0;
  int32_t levelLimit = 0;
  static constexpr const char* Path = "cfg.VeinCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&VeinCfg::propType, &VeinCfg::propName, &VeinCfg::propPinyin,
                        &VeinCfg::veinName, &VeinCfg::veinPinyin, &VeinCfg::unitProp,
                        &VeinCfg::needitem, &VeinCfg::levelLimit>{};
};

// One row per breakthrough stage, in stage order.
struct VeinBreakCfg : Table<VeinBreakCfg> {
  int32_t id = 0;
  int32_t breakLevel = 0;
  int32_t hp = 0;
  int32_t patk = 0;
  int32_t matk = 0;
  int32_t pdef = 0;
  int32_t mdef = 0;
  int32_t xuanatk = 0;
  int32_t xuandef = 0;

  // The breakthrough stage after `currentId`: the row that follows the row of that id in file
  // order (the first row while the id is below 1); nullptr after the last row and for an id
  // without a row (logged).
  static const VeinBreakCfg* NextStage(int32_t currentId);

  static constexpr const char* Path = "cfg.VeinBreakCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&VeinBreakCfg::id, &VeinBreakCfg::breakLevel, &VeinBreakCfg::hp,
                        &VeinBreakCfg::patk, &VeinBreakCfg::matk, &VeinBreakCfg::pdef,
                        &VeinBreakCfg::mdef, &VeinBreakCfg::xuanatk, &VeinBreakCfg::xuandef>{};
};

// One row per role level; grades a combat value.
struct EvaluateCfg : Table<EvaluateCfg> {
  int32_t level = 0;
  std::vector<EvaluateRank> listCombat;

  // The grade of `combat` against one threshold list: the first position whose threshold it
  // reaches (combat >= threshold), or -1 below every threshold.
  static int32_t GradeOf(const EvaluateRank& rank, int64_t combat);
  // The grade of `combat` of combat part `combatType` for a role of `level`; -1 when there is no
  // row for the level or no entry for the part (logged).
  static int32_t Grade(int32_t level, int32_t combatType, int64_t combat);

  static constexpr const char* Path = "cfg.EvaluateCfg.oc";
  static constexpr auto fields = engine::FieldList<&EvaluateCfg::level, &EvaluateCfg::listCombat>{};
};

// One row per mask.
struct MaskTypeCfg : Table<MaskTypeCfg> {
  int32_t id = 0;
  std::string name;
  std::string namepinyin;
  std::string desc;
  std::string descpinyin;
  std::string maskeffect;
  std::string maskeffectpinyin;
  std::string postfix;
  std::string maskItemString;
  int32_t effectType = 0;
  int32_t extraDropType = 0;
  int32_t addhp = 0;
  int32_t addpatk = 0;
  int32_t addmatk = 0;
  int32_t addpdef = 0;
  int32_t addmdef = 0;
  int32_t addxatk = 0;
  int32_t addxdef = 0;

  // The ids of the items that belong to the mask, from maskItemString.
  static std::vector<int32_t> ItemIds(const MaskTypeCfg& mask);

  static constexpr const char* Path = "cfg.MaskTypeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MaskTypeCfg::id, &MaskTypeCfg::name, &MaskTypeCfg::namepinyin,
                        &MaskTypeCfg::desc, &MaskTypeCfg::descpinyin, &MaskTypeCfg::maskeffect,
                        &MaskTypeCfg::maskeffectpinyin, &MaskTypeCfg::postfix,
                        &MaskTypeCfg::maskItemString, &MaskTypeCfg::effectType,
                        &MaskTypeCfg::extraDropType, &MaskTypeCfg::addhp, &MaskTypeCfg::addpatk,
                        &MaskTypeCfg::addmatk, &MaskTypeCfg::addpdef, &MaskTypeCfg::addmdef,
                        &MaskTypeCfg::addxatk, &MaskTypeCfg::addxdef>{};
};

// One row per medal category; the medal panel lists the categories in file order.
struct MedalCategoryCfg : Table<MedalCategoryCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinyin;
  std::string medalIds;

  // The ids of the category's medals in menu order, from medalIds.
  static std::vector<int32_t> MedalIdList(const MedalCategoryCfg& category);

  static constexpr const char* Path = "cfg.MedalCategoryCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MedalCategoryCfg::id, &MedalCategoryCfg::name,
                        &MedalCategoryCfg::namePinyin, &MedalCategoryCfg::medalIds>{};
};

// One row per medal.
struct MedalCfg : Table<MedalCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinyin;
  std::string explain;
  std::string explainPinyin;
  bool isShow = false;
  int32_t activeTimes = 0;
  int32_t activeCondition = 0;
  int32_t currencyType1 = 0;
  int32_t currencyNum1 = 0;
  int32_t currencyType2 = 0;
  int32_t currencyNum2 = 0;
  int32_t currencyType3 = 0;
  int32_t currencyNum3 = 0;
  int32_t itemId1 = 0;
  int32_t itemNum1 = 0;
  int32_t itemId2 = 0;
  int32_t itemNum2 = 0;
  int32_t hp = 0;
  int32_t patk = 0;
  int32_t matk = 0;
  int32_t pdef = 0;
  int32_t mdef = 0;
  int32_t xuanatk = 0;
  int32_t xuandef = 0;
  int32_t dropId = 0;
  static constexpr const char* Path = "cfg.MedalCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MedalCfg::id, &MedalCfg::name, &MedalCfg::namePinyin, &MedalCfg::explain,
                        &MedalCfg::explainPinyin, &MedalCfg::isShow, &MedalCfg::activeTimes,
                        &MedalCfg::activeCondition, &MedalCfg::currencyType1,
                        &MedalCfg::currencyNum1, &MedalCfg::currencyType2, &MedalCfg::currencyNum2,
                        &MedalCfg::currencyType3, &MedalCfg::currencyNum3, &MedalCfg::itemId1,
                        &MedalCfg::itemNum1, &MedalCfg::itemId2, &MedalCfg::itemNum2, &MedalCfg::hp,
                        &MedalCfg::patk, &MedalCfg::matk, &MedalCfg::pdef, &MedalCfg::mdef,
                        &MedalCfg::xuanatk, &MedalCfg::xuandef, &MedalCfg::dropId>{};
};

// One row per medal activation condition.
struct MedalConditonCfg : Table<MedalConditonCfg> {
  int32_t id = 0;
  std::string conditonDesc;
  std::string conditonDescPinyin;
  static constexpr const char* Path = "cfg.MedalConditonCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MedalConditonCfg::id, &MedalConditonCfg::conditonDesc,
                        &MedalConditonCfg::conditonDescPinyin>{};
};

// One row per name part: Name1Cfg holds first parts, Name3Cfg second parts.
struct Name1Cfg : Table<Name1Cfg> {
  int32_t id = 0;
  std::string content;
  std::string pinyin;
  int32_t gender = 0;

  // Whether a name part of gender `partGender` is in the pool of a name for `gender` (1 male,
  // anything else female): parts of gender 1 are male only, 2 female only, any other both.
  static bool InPool(int32_t partGender, int32_t gender);
  struct Name {
    std::string text;
    std::string pinyin;
  };
  // Picks an index below `count` uniformly at random.
  using Pick = std::function<std::size_t(std::size_t count)>;
  // A random name for `gender`: a first part (this table) followed directly by a second part
  // (Name3Cfg), each drawn from the gender's pool; none when either pool is empty.
  static std::optional<Name> RandomName(int32_t gender, const Pick& pick);

  static constexpr const char* Path = "cfg.Name1Cfg.oc";
  static constexpr auto fields =
      engine::FieldList<&Name1Cfg::id, &Name1Cfg::content, &Name1Cfg::pinyin, &Name1Cfg::gender>{};
};

// One row per name part: Name1Cfg holds first parts, Name3Cfg second parts.
struct Name3Cfg : Table<Name3Cfg> {
  int32_t id = 0;
  std::string content;
  std::string pinyin;
  int32_t gender = 0;
  static constexpr const char* Path = "cfg.Name3Cfg.oc";
  static constexpr auto fields =
      engine::FieldList<&Name3Cfg::id, &Name3Cfg::content, &Name3Cfg::pinyin, &Name3Cfg::gender>{};
};

// One row per achievement.
struct AchieveCfg : Table<AchieveCfg> {
  int32_t id = 0;
  int32_t type = 0;
  int64_t totalProgress = 0;
  std::vector<int64_t> listParam;
  int32_t dropMainCfgId = 0;
  std::string name;
  std::string namePinyin;
  std::string desc;
  std::string descPinyin;
  std::string status;
  std::string statusPinyin;
  static constexpr const char* Path = "cfg.AchieveCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&AchieveCfg::id, &AchieveCfg::type, &AchieveCfg::totalProgress,
                        &AchieveCfg::listParam, &AchieveCfg::dropMainCfgId, &AchieveCfg::name,
                        &AchieveCfg::namePinyin, &AchieveCfg::desc, &AchieveCfg::descPinyin,
                        &AchieveCfg::status, &AchieveCfg::statusPinyin>{};
};

// One row per property type.
struct PropTypeCfg : Table<PropTypeCfg> {
  int32_t propType = 0;
  std::string name;
  std::string pinyin;
  bool isPercent = false;
  static constexpr const char* Path = "cfg.PropTypeCfg.oc";
  static constexpr auto fields = engine::FieldList<&PropTypeCfg::propType, &PropTypeCfg::name,
                                                   &PropTypeCfg::pinyin, &PropTypeCfg::isPercent>{};
};

// One row per property type that adds combat power directly.
struct NewCombatPowerCfg : Table<NewCombatPowerCfg> {
  int32_t attributeType = 0;
  int32_t formulaType = 0;
  float offerCombatPower = 0;
  float constant = 0;
  float oneTimeCoefficient = 0;
  float twoTimeCoefficient = 0;

  // The combat power that `value` points of property `propType` add: offerCombatPower * value for
  // formula type 1; nothing for other formula types, for a value below 1, or when the property
  // has no row here or in PropTypeCfg.
  static float CombatPower(int32_t propType, int64_t value);

  static constexpr const char* Path = "cfg.NewCombatPowerCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NewCombatPowerCfg::attributeType, &NewCombatPowerCfg::formulaType,
                        &NewCombatPowerCfg::offerCombatPower, &NewCombatPowerCfg::constant,
                        &NewCombatPowerCfg::oneTimeCoefficient,
                        &NewCombatPowerCfg::twoTimeCoefficient>{};
};

// One row per set of combat-power weights.
struct CombatCfg : Table<CombatCfg> {
  int32_t id = 0;
  float atkCoef = 0;
  float pdefCoef = 0;
  float mdefCoef = 0;
  float hpCoef = 0;
  float fightBuddyCoef = 0;
  std::vector<QuadraticCoef> listNormalSkillCoef;
  std::vector<QuadraticCoef> listAdvancedSkillCoef;
  float homeDecoPdampCombatCoef = 0;
  float homeDecoPredpCombatCoef = 0;
  float homeDecoMdampCombatCoef = 0;
  float homeDecoMredpCombatCoef = 0;
  float homeDecoPdamCombatCoef = 0;
  float homeDecoPredCombatCoef = 0;
  float homeDecoMdamCombatCoef = 0;
  float homeDecoMredCombatCoef = 0;
  float homeDecoSdamCombatCoef = 0;
  float homeDecoSredCombatCoef = 0;
  float homeDecoGdamCombatCoef = 0;
  float homeDecoGredCombatCoef = 0;
  float xuanAtkCoef = 0;
  float xuanDefCoef = 0;
  // The weight of a home decoration's property (codes 13..24) in a buddy's combat; 0 for any
  // other property. The final-harm codes pair crosswise: 17 and 18 take the magic weights, 19 and
  // 20 the physical ones.
  static double HomeDecorationWeight(const CombatCfg& c, int32_t propType);

  static constexpr const char* Path = "cfg.CombatCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&CombatCfg::id, &CombatCfg::atkCoef, &CombatCfg::pdefCoef,
                        &CombatCfg::mdefCoef, &CombatCfg::hpCoef, &CombatCfg::fightBuddyCoef,
                        &CombatCfg::listNormalSkillCoef, &CombatCfg::listAdvancedSkillCoef,
                        &CombatCfg::homeDecoPdampCombatCoef, &CombatCfg::homeDecoPredpCombatCoef,
                        &CombatCfg::homeDecoMdampCombatCoef, &CombatCfg::homeDecoMredpCombatCoef,
                        &CombatCfg::homeDecoPdamCombatCoef, &CombatCfg::homeDecoPredCombatCoef,
                        &CombatCfg::homeDecoMdamCombatCoef, &CombatCfg::homeDecoMredCombatCoef,
                        &CombatCfg::homeDecoSdamCombatCoef, &CombatCfg::homeDecoSredCombatCoef,
                        &CombatCfg::homeDecoGdamCombatCoef, &CombatCfg::homeDecoGredCombatCoef,
                        &CombatCfg::xuanAtkCoef, &CombatCfg::xuanDefCoef>{};
};

// One row per world level; the server sends the id of the current one.
struct WorldLevelCfg : Table<WorldLevelCfg> {
  int32_t id = 0;
  int32_t level = 0;
  int32_t timeCfgId = 0;
  int32_t silverRatio = 0;
  int32_t maxSilver = 0;

  // The silver that `storedExp` experience is worth at this world level:
  // silverRatio * (storedExp / 10000), at most maxSilver.
  static int64_t SilverWorth(const WorldLevelCfg& row, int64_t storedExp);

  static constexpr const char* Path = "cfg.WorldLevelCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&WorldLevelCfg::id, &WorldLevelCfg::level, &WorldLevelCfg::timeCfgId,
                        &WorldLevelCfg::silverRatio, &WorldLevelCfg::maxSilver>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Role, CFG_EXTERN_TABLE)

}  // namespace cfg
