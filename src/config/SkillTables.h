// SkillTables
//
// Skills and skill levels, and the martial-scripture system: card pools, martial arts, volumes and
// their levels, suits with passive skills, trials, knowledge levels and what a scripture item sells
// for.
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

struct TrickCfgIdLevel {
  int32_t id = 0;
  int32_t level = 0;
  static constexpr auto fields = engine::FieldList<&TrickCfgIdLevel::id, &TrickCfgIdLevel::level>{};
};

// One row per skill.
struct SkillCfg : Table<SkillCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t type = 0;
  int32_t grade = 0;
  int32_t advancedSkillCfgId = 0;
  bool ifCalcCombat = false;
  int32_t needPhysicalAttack = 0;
  int32_t needMagicAttack = 0;
  int32_t needPhysicalDefence = 0;
  int32_t needMagicDefence = 0;
  int32_t needHealth = 0;
  std::vector<SkillCfgIdLevel> listPreviousSkillCfgIdLevels;
  int32_t unlockExp = 0;
  int32_t canJuanItemId = 0;
  int32_t canJuanExp = 0;
  int32_t ziXiuExpPerHour = 0;
  std::vector<int32_t> listTrickCfgIds;

  // Fragments needed to unlock an advanced skill: unlockExp / canJuanExp rounded up; none when a
  // fragment gives no experience.
  static std::optional<int32_t> FragmentsNeeded(const SkillCfg& skill);
  // Whole experience points that `elapsedMs` of self-study gives at `expPerHour`
  // (elapsedMs * expPerHour / 3600000, truncated; the caller carries the remainder).
  static int64_t StudyPoints(int64_t elapsedMs, int32_t expPerHour);
  // Whether a normal skill has an advanced skill (advancedSkillCfgId 1 or more).
  static bool HasAdvanced(const SkillCfg& skill);

  static constexpr const char* Path = "cfg.SkillCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SkillCfg::id, &SkillCfg::name, &SkillCfg::pinyin, &SkillCfg::type,
                        &SkillCfg::grade, &SkillCfg::advancedSkillCfgId, &SkillCfg::ifCalcCombat,
                        &SkillCfg::needPhysicalAttack, &SkillCfg::needMagicAttack,
                        &SkillCfg::needPhysicalDefence, &SkillCfg::needMagicDefence,
                        &SkillCfg::needHealth, &SkillCfg::listPreviousSkillCfgIdLevels,
                        &SkillCfg::unlockExp, &SkillCfg::canJuanItemId, &SkillCfg::canJuanExp,
                        &SkillCfg::ziXiuExpPerHour, &SkillCfg::listTrickCfgIds>{};
};

// One row per level of a skill.
struct SkillUpgradeCfg : Table<SkillUpgradeCfg> {
  int32_t id = 0;
  int32_t skillCfgId = 0;
  int32_t level = 0;
  int32_t needExp = 0;
  std::vector<TrickCfgIdLevel> listTrickCfgIdLevels;

  // The row of (skill, level); of two rows with the same pair the later one counts.
  static const SkillUpgradeCfg* Find(int32_t skillCfgId, int32_t level);
  // The highest level present for a skill (0 when it has no row): its level cap.
  static int32_t LevelCap(int32_t skillCfgId);

  static constexpr const char* Path = "cfg.SkillUpgradeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SkillUpgradeCfg::id, &SkillUpgradeCfg::skillCfgId, &SkillUpgradeCfg::level,
                        &SkillUpgradeCfg::needExp, &SkillUpgradeCfg::listTrickCfgIdLevels>{};
};

// The scripture settings.
struct ScriptureConstant : Table<ScriptureConstant> {
  int32_t id = 0;
  int32_t silver_one = 0;
  int32_t silver_ten = 0;
  int32_t gold_one = 0;
  int32_t gold_ten = 0;
  int32_t prop_one = 0;
  int32_t prop_ten = 0;
  int32_t propid = 0;
  int32_t wuxuejuanmaxlevel = 0;
  int32_t skillmaxlevel = 0;
  int32_t skillpropid = 0;
  int32_t choukaAudio = 0;
  int32_t defeatAudio = 0;
  int32_t successAudio = 0;
  int32_t wuxingdansuccessaudio = 0;

  // The scripture settings: the first row in file order (nullptr, logged, when empty).
  static const ScriptureConstant* First();

  static constexpr const char* Path = "cfg.ScriptureConstant.oc";
  static constexpr auto fields =
      engine::FieldList<&ScriptureConstant::id, &ScriptureConstant::silver_one,
                        &ScriptureConstant::silver_ten, &ScriptureConstant::gold_one,
                        &ScriptureConstant::gold_ten, &ScriptureConstant::prop_one,
                        &ScriptureConstant::prop_ten, &ScriptureConstant::propid,
                        &ScriptureConstant::wuxuejuanmaxlevel, &ScriptureConstant::skillmaxlevel,
                        &ScriptureConstant::skillpropid, &ScriptureConstant::choukaAudio,
                        &ScriptureConstant::defeatAudio, &ScriptureConstant::successAudio,
                        &ScriptureConstant::wuxingdansuccessaudio>{};
};

// One row per level of a suit's passive skill.
struct ScriptureSkillCfg : Table<ScriptureSkillCfg> {
  int32_t id = 0;
  int32_t skillid = 0;
  int32_t level = 0;
  int32_t skillexp = 0;
  int32_t PropType = 0;
  int32_t PropValue = 0;
  std::string PropTypeForclient;
  std::string PropTypeForclientpinyin;
  int32_t addPhysicalAttack = 0;
  int32_t addMagicAttack = 0;
  int32_t addPhysicalDefence = 0;
  int32_t addMagicDefence = 0;
  int32_t addHealth = 0;
  int32_t addXatk = 0;
  int32_t addXdef = 0;

  // The first row in file order of (passive skill, level), or nullptr.
  static const ScriptureSkillCfg* Find(int32_t skillid, int32_t level);

  static constexpr const char* Path = "cfg.ScriptureSkillCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &ScriptureSkillCfg::id, &ScriptureSkillCfg::skillid, &ScriptureSkillCfg::level,
      &ScriptureSkillCfg::skillexp, &ScriptureSkillCfg::PropType, &ScriptureSkillCfg::PropValue,
      &ScriptureSkillCfg::PropTypeForclient, &ScriptureSkillCfg::PropTypeForclientpinyin,
      &ScriptureSkillCfg::addPhysicalAttack, &ScriptureSkillCfg::addMagicAttack,
      &ScriptureSkillCfg::addPhysicalDefence, &ScriptureSkillCfg::addMagicDefence,
      &ScriptureSkillCfg::addHealth, &ScriptureSkillCfg::addXatk, &ScriptureSkillCfg::addXdef>{};
};

struct SimPoolExplainCfg : Table<SimPoolExplainCfg> {
  int32_t id = 0;
  std::string name;
  std::string namepinyin;
  std::string desc;
  std::string descpinyin;
  int32_t knowledgelevel = 0;
  static constexpr const char* Path = "cfg.SimPoolExplainCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SimPoolExplainCfg::id, &SimPoolExplainCfg::name,
                        &SimPoolExplainCfg::namepinyin, &SimPoolExplainCfg::desc,
                        &SimPoolExplainCfg::descpinyin, &SimPoolExplainCfg::knowledgelevel>{};
};

// One row per card that a draw can give (the server reports draws by this id).
struct DrawCardCfg : Table<DrawCardCfg> {
  int32_t id = 0;
  int32_t simpool = 0;
  std::string name;
  std::string namepinyin;
  int32_t propid = 0;
  int32_t quality = 0;
  static constexpr const char* Path = "cfg.DrawCardCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DrawCardCfg::id, &DrawCardCfg::simpool, &DrawCardCfg::name,
                        &DrawCardCfg::namepinyin, &DrawCardCfg::propid, &DrawCardCfg::quality>{};
};

// One row per trial of a martial art at a level.
struct TrialCfg : Table<TrialCfg> {
  int32_t id = 0;
  int32_t wuxueid = 0;
  int32_t minlevel = 0;
  int32_t battleid = 0;
  int32_t maindrop = 0;
  int32_t minordrop = 0;

  // The first row in file order of (martial art, level), or nullptr.
  static const TrialCfg* Find(int32_t wuxueid, int32_t minlevel);

  static constexpr const char* Path = "cfg.TrialCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TrialCfg::id, &TrialCfg::wuxueid, &TrialCfg::minlevel, &TrialCfg::battleid,
                        &TrialCfg::maindrop, &TrialCfg::minordrop>{};
};

// One row per level of a scripture volume.
struct UpgradeWuXueCfg : Table<UpgradeWuXueCfg> {
  int32_t id = 0;
  int32_t wuxuejuanid = 0;
  std::string wuxuejuanname;
  std::string wuxuejuannamepinyin;
  int32_t wuxueid = 0;
  int32_t level = 0;
  int32_t propid = 0;
  int32_t propcount = 0;
  int32_t currencytype = 0;
  int32_t currencycount = 0;
  int32_t successrate = 0;
  int32_t addPhysicalAttack = 0;
  int32_t addMagicAttack = 0;
  int32_t addPhysicalDefence = 0;
  int32_t addMagicDefence = 0;
  int32_t addHealth = 0;
  int32_t addXatk = 0;
  int32_t addXdef = 0;
  int32_t addCombat = 0;

  // The first row in file order of (volume, level), or nullptr.
  static const UpgradeWuXueCfg* Find(int32_t wuxuejuanid, int32_t level);

  static constexpr const char* Path = "cfg.UpgradeWuXueCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &UpgradeWuXueCfg::id, &UpgradeWuXueCfg::wuxuejuanid, &UpgradeWuXueCfg::wuxuejuanname,
      &UpgradeWuXueCfg::wuxuejuannamepinyin, &UpgradeWuXueCfg::wuxueid, &UpgradeWuXueCfg::level,
      &UpgradeWuXueCfg::propid, &UpgradeWuXueCfg::propcount, &UpgradeWuXueCfg::currencytype,
      &UpgradeWuXueCfg::currencycount, &UpgradeWuXueCfg::successrate,
      &UpgradeWuXueCfg::addPhysicalAttack, &UpgradeWuXueCfg::addMagicAttack,
      &UpgradeWuXueCfg::addPhysicalDefence, &UpgradeWuXueCfg::addMagicDefence,
      &UpgradeWuXueCfg::addHealth, &UpgradeWuXueCfg::addXatk, &UpgradeWuXueCfg::addXdef,
      &UpgradeWuXueCfg::addCombat>{};
};

// One row per knowledge level.
struct KnowledgeCfg : Table<KnowledgeCfg> {
  int32_t level = 0;
  int32_t needexp = 0;

  // The row of a knowledge level: the row at list position level - 1, or nullptr.
  static const KnowledgeCfg* AtLevel(int32_t level);
  // The highest knowledge level: the number of rows.
  static int32_t MaxLevel();

  static constexpr const char* Path = "cfg.KnowledgeCfg.oc";
  static constexpr auto fields = engine::FieldList<&KnowledgeCfg::level, &KnowledgeCfg::needexp>{};
};

// One row per martial art and school.
struct WuXueCfg : Table<WuXueCfg> {
  int32_t id = 0;
  int32_t wuxueid = 0;
  std::string wuxuename;
  std::string wuxuenamepinyin;
  std::string factionname;
  std::string factionamepinyin;
  int32_t knowledgelevel = 0;
  int32_t profession = 0;
  int32_t addPhysicalAttack = 0;
  int32_t addMagicAttack = 0;
  int32_t addPhysicalDefence = 0;
  int32_t addMagicDefence = 0;
  int32_t addHealth = 0;
  int32_t addXatk = 0;
  int32_t addXdef = 0;
  int32_t addCombat = 0;

  // The first row in file order of (martial art, school), or nullptr.
  static const WuXueCfg* Find(int32_t wuxueid, int32_t profession);

  static constexpr const char* Path = "cfg.WuXueCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &WuXueCfg::id, &WuXueCfg::wuxueid, &WuXueCfg::wuxuename, &WuXueCfg::wuxuenamepinyin,
      &WuXueCfg::factionname, &WuXueCfg::factionamepinyin, &WuXueCfg::knowledgelevel,
      &WuXueCfg::profession, &WuXueCfg::addPhysicalAttack, &WuXueCfg::addMagicAttack,
      &WuXueCfg::addPhysicalDefence, &WuXueCfg::addMagicDefence, &WuXueCfg::addHealth,
      &WuXueCfg::addXatk, &WuXueCfg::addXdef, &WuXueCfg::addCombat>{};
};

// One row per level of a suit of martial arts.
struct WuXueSuitCfg : Table<WuXueSuitCfg> {
  int32_t id = 0;
  int32_t suitid = 0;
  std::string suitname;
  std::string suitnamepinyin;
  std::vector<int32_t> wuxueidlist;
  int32_t level = 0;
  int32_t skillCfgid = 0;
  int32_t skillMaxlevel = 0;

  // The first row in file order of (suit, level), or nullptr.
  static const WuXueSuitCfg* Find(int32_t suitid, int32_t level);

  static constexpr const char* Path = "cfg.WuXueSuitCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&WuXueSuitCfg::id, &WuXueSuitCfg::suitid, &WuXueSuitCfg::suitname,
                        &WuXueSuitCfg::suitnamepinyin, &WuXueSuitCfg::wuxueidlist,
                        &WuXueSuitCfg::level, &WuXueSuitCfg::skillCfgid,
                        &WuXueSuitCfg::skillMaxlevel>{};
};

// One row per scripture item that can be sold or broken down.
struct WuxueSellCfg : Table<WuxueSellCfg> {
  int32_t id = 0;
  int32_t propid = 0;
  int32_t decomposetype = 0;
  int32_t returnsilver = 0;
  int32_t itemid = 0;
  int32_t itemnum = 0;

  // The first row in file order for a scripture item, or nullptr (neither sold nor broken down).
  static const WuxueSellCfg* ByItem(int32_t propid);

  static constexpr const char* Path = "cfg.WuxueSellCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&WuxueSellCfg::id, &WuxueSellCfg::propid, &WuxueSellCfg::decomposetype,
                        &WuxueSellCfg::returnsilver, &WuxueSellCfg::itemid,
                        &WuxueSellCfg::itemnum>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Skill, CFG_EXTERN_TABLE)

}  // namespace cfg
