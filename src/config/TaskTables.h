// TaskTables
//
// Tasks and their end conditions, task bosses, audio plots and their sound trails, dialogue trees,
// tutorial guides and their gesture phases, game functions and help articles.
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

// Describes how rows of the task, boss, plot, dialogue and guide files map onto C++ structs, with
// no logic of its own. Small records such as this one come first, because tables hold them by
// value or in vectors and a by-value member needs a complete type. A row struct hands itself to
// Table, names its file in Path and lists its members in fields, which sets the order in which
// values are consumed. Rows refer to one another by plain integer ids, not by pointers. The
// closing macro receives only the group name, so a new table must also join that group's list.
struct TaskCollectThing {
  int32_t type = 0;
  int32_t id = 0;
  int32_t num = 0;
  // The list has to stand below the members it names, since a static member's initializer sees
  // only what is declared above it. Its order must match the data. The three members share one
  // type, so swapping id and num here would still compile, but the values 1, 20, 5 would then give
  // num 20 and id 5.
  static constexpr auto fields =
      engine::FieldList<&TaskCollectThing::type, &TaskCollectThing::id, &TaskCollectThing::num>{};
};

// Element of EndConditionCfg::listKillMonsterCfgIdNum. The id is read before the number, so the
// values 301, 5 give id 301 and num 5.
struct MonsterCfgIdNum {
  int32_t id = 0;
  int32_t num = 0;
  static constexpr auto fields = engine::FieldList<&MonsterCfgIdNum::id, &MonsterCfgIdNum::num>{};
};

// TaskBossActivityCfg uses this record twice, for the elements of listMenu and for the single
// bossMenu, so a member added here changes the layout of both.
struct Menu {
  std::string menu;
  std::string hint;
  // Read from the data as a string of its own, not derived from hint: when one text changes, the
  // other has to be changed with it.
  std::string hintPinyin;
  static constexpr auto fields = engine::FieldList<&Menu::menu, &Menu::hint, &Menu::hintPinyin>{};
};

// Element of TaskBossActivityCfg::listTaskBoss, not to be confused with the TaskBossCfg table: it
// identifies its entry by a task id, so the number must not be used as a key into TaskBossCfg.
struct TaskBoss {
  int32_t taskCfgId = 0;
  std::string name;
  std::string pinyin;
  static constexpr auto fields =
      engine::FieldList<&TaskBoss::taskCfgId, &TaskBoss::name, &TaskBoss::pinyin>{};
};

struct TrailNode {
  float x = 0;
  float y = 0;
  float z = 0;
  // An int32_t between floats. When members are moved or added, the type has to stay in step with
  // the data as well as the position.
  int32_t stayTime = 0;
  float speed = 0;
  static constexpr auto fields = engine::FieldList<&TrailNode::x, &TrailNode::y, &TrailNode::z,
                                                   &TrailNode::stayTime, &TrailNode::speed>{};
};

// Stored inside the dialogue node that offers it (LogicTreeCfg::listOptions), so its id is a
// member of a record and not the key of a table.
struct LogicTreeOption {
  int32_t id = 0;
  std::string content;
  std::string pinyin;
  static constexpr auto fields = engine::FieldList<&LogicTreeOption::id, &LogicTreeOption::content,
                                                   &LogicTreeOption::pinyin>{};
};

// . Its parts are played in this order, each skipped when empty or 0: wait beforeBlankTime, play
// beforeAudioCfgId to its end, read tips (shown on the guide panel while it is non-empty), play
// afterAudioCfgId to its end, wait afterBlankTime.
struct GuideTips {
  // Declared first because the data holds it first, although it is played third. Putting the
  // members into playing order would make the reader fill them with each other's values.
  std::string tips;
  std::string pinyin;
  int32_t priority = 0;
  bool dodge = false;
  // With beforeBlankTime 2, beforeAudioCfgId 0, a non-empty tips, afterAudioCfgId 15 and
  // afterBlankTime 0, the sequence is: wait 2, read the tips, play sound 15. The two zero parts
  // take no time at all.
  int32_t beforeAudioCfgId = 0;
  int32_t afterAudioCfgId = 0;
  int32_t beforeBlankTime = 0;
  int32_t afterBlankTime = 0;
  static constexpr auto fields =
      engine::FieldList<&GuideTips::tips, &GuideTips::pinyin, &GuideTips::priority,
                        &GuideTips::dodge, &GuideTips::beforeAudioCfgId,
                        &GuideTips::afterAudioCfgId, &GuideTips::beforeBlankTime,
                        &GuideTips::afterBlankTime>{};
};

// Has no id, only its texts. Inside StrategyCategoryCfg::listSubCategory, its place in the list is
// therefore all that separates two entries with the same name.
struct StrategySubCategory {
  std::string name;
  std::string namePinYin;
  static constexpr auto fields =
      engine::FieldList<&StrategySubCategory::name, &StrategySubCategory::namePinYin>{};
};

// One row per task.
struct TaskCfg : Table<TaskCfg> {
  // The key of the row. Other tables name a task by this number, for instance
  // TaskBossGroupCfg::taskCfgId and LogicTreeCfg::leadToTaskCfgId, so renumbering a task means
  // changing those rows too.
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t type = 0;
  int32_t triggerType = 0;
  int32_t beginNpcCfgId = 0;
  int32_t endNpcId = 0;
  int32_t beginSpotCfgId = 0;
  int32_t acceptLevel = 0;
  int32_t costTime = 0;
  bool allowTeam = false;
  int32_t finishTeleportSpotCfgId = 0;
  bool skipAcceptTips = false;
  bool skipFinishTips = false;
  int32_t acceptNavSpotCfgId = 0;
  int32_t navType = 0;
  int32_t navNpcCfgId = 0;
  int32_t navSpotCfgId = 0;
  std::string descText;
  std::string descPinyin;
  // Id of an EndConditionCfg row. Conditions live in their own table, so several tasks may name
  // the same set, and an edit to that row then reaches all of them.
  int32_t endConditionCfgId = 0;
  // This and the next two ids name single LogicTreeCfg rows. That table has one row per node, so
  // the number stands for a node of the dialogue and not for a tree as a whole.
  int32_t beginLogicTreeCfgId = 0;
  int32_t middleLogicTreeCfgId = 0;
  int32_t endLogicTreeCfgId = 0;
  int32_t dropMainCfgId = 0;
  int32_t crushCost = 0;
  bool ifGuideNav = false;
  int32_t guideNavTime = 0;
  bool ifForceGuideNav = false;
  static constexpr const char* Path = "cfg.TaskCfg.oc";
  // All 29 members are listed. If type, the fourth, were left out, it would keep its default 0,
  // its value would land in triggerType, and the members after that would be shifted by one as
  // well.
  static constexpr auto fields = engine::FieldList<
      &TaskCfg::id, &TaskCfg::name, &TaskCfg::pinyin, &TaskCfg::type, &TaskCfg::triggerType,
      &TaskCfg::beginNpcCfgId, &TaskCfg::endNpcId, &TaskCfg::beginSpotCfgId, &TaskCfg::acceptLevel,
      &TaskCfg::costTime, &TaskCfg::allowTeam, &TaskCfg::finishTeleportSpotCfgId,
      &TaskCfg::skipAcceptTips, &TaskCfg::skipFinishTips, &TaskCfg::acceptNavSpotCfgId,
      &TaskCfg::navType, &TaskCfg::navNpcCfgId, &TaskCfg::navSpotCfgId, &TaskCfg::descText,
      &TaskCfg::descPinyin, &TaskCfg::endConditionCfgId, &TaskCfg::beginLogicTreeCfgId,
      &TaskCfg::middleLogicTreeCfgId, &TaskCfg::endLogicTreeCfgId, &TaskCfg::dropMainCfgId,
      &TaskCfg::crushCost, &TaskCfg::ifGuideNav, &TaskCfg::guideNavTime,
      &TaskCfg::ifForceGuideNav>{};
};

// One row per set of end conditions of a task.
struct EndConditionCfg : Table<EndConditionCfg> {
  int32_t id = 0;
  // A nested record, read in place: its own values come after id and before spotCfgId. Changing
  // the layout of this shared record, or of SkillCfgIdLevel below, changes the layout of this
  // table with it.
  ItemCfgIdNum ownItemCfgIdNum;
  int32_t spotCfgId = 0;
  // The row has room for several kinds of condition at once and holds no code telling which of
  // them are in use. A reader has to judge that from the values themselves.
  std::vector<int32_t> listBuddyCfgId;
  int32_t leastLevel = 0;
  SkillCfgIdLevel skillCfgIdLevel;
  int32_t battleCfgId = 0;
  std::vector<TaskCollectThing> listCollectThing;
  std::vector<MonsterCfgIdNum> listKillMonsterCfgIdNum;
  int32_t menPai = 0;
  static constexpr const char* Path = "cfg.EndConditionCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&EndConditionCfg::id, &EndConditionCfg::ownItemCfgIdNum,
                        &EndConditionCfg::spotCfgId, &EndConditionCfg::listBuddyCfgId,
                        &EndConditionCfg::leastLevel, &EndConditionCfg::skillCfgIdLevel,
                        &EndConditionCfg::battleCfgId, &EndConditionCfg::listCollectThing,
                        &EndConditionCfg::listKillMonsterCfgIdNum, &EndConditionCfg::menPai>{};
};

// One row per task-boss activity (a menu of task bosses).
struct TaskBossActivityCfg : Table<TaskBossActivityCfg> {
  int32_t id = 0;
  // A number here, while name in TaskBossCfg and TaskCfg is a string. Making it a string to match
  // them would no longer fit the data.
  int32_t name = 0;
  std::vector<Menu> listMenu;
  Menu bossMenu;
  // Whole records sit in the row, so the texts of an activity's entries are its own and do not
  // follow a change of the names in TaskBossCfg.
  std::vector<TaskBoss> listTaskBoss;
  static constexpr const char* Path = "cfg.TaskBossActivityCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TaskBossActivityCfg::id, &TaskBossActivityCfg::name,
                        &TaskBossActivityCfg::listMenu, &TaskBossActivityCfg::bossMenu,
                        &TaskBossActivityCfg::listTaskBoss>{};
};

// One row per task boss.
struct TaskBossCfg : Table<TaskBossCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  std::string desc;
  std::string descPinyin;
  // Leads from the boss to its task through the group: a boss with 2 here belongs to
  // TaskBossGroupCfg row 2, and that row's taskCfgId names the task. The boss row itself holds no
  // task id.
  int32_t taskBossGroupCfgId = 0;
  int32_t spotCfgId = 0;
  int32_t cd = 0;
  int32_t killCDCost = 0;
  static constexpr const char* Path = "cfg.TaskBossCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TaskBossCfg::id, &TaskBossCfg::name, &TaskBossCfg::pinyin,
                        &TaskBossCfg::desc, &TaskBossCfg::descPinyin,
                        &TaskBossCfg::taskBossGroupCfgId, &TaskBossCfg::spotCfgId, &TaskBossCfg::cd,
                        &TaskBossCfg::killCDCost>{};
};

// One row per boss group.
struct TaskBossGroupCfg : Table<TaskBossGroupCfg> {
  int32_t id = 0;
  int32_t taskCfgId = 0;
  int32_t finishTaskTimes = 0;
  static constexpr const char* Path = "cfg.TaskBossGroupCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TaskBossGroupCfg::id, &TaskBossGroupCfg::taskCfgId,
                        &TaskBossGroupCfg::finishTaskTimes>{};
};

// One row per audio plot (a scripted scene of sounds and spoken text).
struct PlotCfg : Table<PlotCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinyin;
  int32_t enterMapCfgId = 0;
  int32_t audioCfgId = 0;
  int32_t loadMapCfgId = 0;
  // Ids of PlotPhaseCfg rows, to be looked up one by one. The vector keeps the order of the data,
  // which need not be the order of the ids or of the phases' start times.
  std::vector<int32_t> listPhases;
  static constexpr const char* Path = "cfg.PlotCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&PlotCfg::id, &PlotCfg::name, &PlotCfg::namePinyin, &PlotCfg::enterMapCfgId,
                        &PlotCfg::audioCfgId, &PlotCfg::loadMapCfgId, &PlotCfg::listPhases>{};
};

// One row per plot phase.
struct PlotPhaseCfg : Table<PlotPhaseCfg> {
  int32_t id = 0;
  int32_t audioCfgId = 0;
  int32_t startTime = 0;
  int32_t endTime = 0;
  int32_t fadeinTime = 0;
  int32_t fadeoutTime = 0;
  // Two trail ids of the same type stand side by side, one for the sound and one for the ear.
  // Swapping them would compile without a warning, so keep this order in the members and in the
  // field list.
  int32_t audioTrailId = 0;
  int32_t earTrailId = 0;
  std::string text;
  std::string pinyin;
  static constexpr const char* Path = "cfg.PlotPhaseCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&PlotPhaseCfg::id, &PlotPhaseCfg::audioCfgId, &PlotPhaseCfg::startTime,
                        &PlotPhaseCfg::endTime, &PlotPhaseCfg::fadeinTime,
                        &PlotPhaseCfg::fadeoutTime, &PlotPhaseCfg::audioTrailId,
                        &PlotPhaseCfg::earTrailId, &PlotPhaseCfg::text, &PlotPhaseCfg::pinyin>{};
};

// One row per sound trail of the audio plots.
struct TrailCfg : Table<TrailCfg> {
  int32_t id = 0;
  int32_t trailType = 0;
  int32_t times = 0;
  int32_t trailMode = 0;
  // The points are held in the row itself, unlike PlotCfg::listPhases, which holds ids. Their
  // order is that of the data, and sorting them would give a different trail.
  std::vector<TrailNode> listNodes;
  static constexpr const char* Path = "cfg.TrailCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TrailCfg::id, &TrailCfg::trailType, &TrailCfg::times, &TrailCfg::trailMode,
                        &TrailCfg::listNodes>{};
};

// One row per node of a dialogue tree.
struct LogicTreeCfg : Table<LogicTreeCfg> {
  int32_t id = 0;
  int32_t dialogAudioCfgId = 0;
  int32_t stayTime = 0;
  float offsetX = 0;
  float offsetY = 0;
  float offsetZ = 0;
  int32_t speakerType = 0;
  int32_t npcCfgId = 0;
  int32_t buddyCfgId = 0;
  int32_t spotCfgId = 0;
  // The line is held in a male and a female wording, each with its own pinyin string. A change of
  // the wording can therefore touch four values of the row.
  std::string maleText;
  std::string malePinyin;
  std::string femaleText;
  std::string femalPinyin;
  std::vector<LogicTreeOption> listOptions;
  bool finished = false;
  // This id and leadToBattleCfgId are independent members: the struct does not make them exclude
  // each other, nor does it tie them to finished.
  int32_t leadToTaskCfgId = 0;
  int32_t leadToBattleCfgId = 0;
  static constexpr const char* Path = "cfg.LogicTreeCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &LogicTreeCfg::id, &LogicTreeCfg::dialogAudioCfgId, &LogicTreeCfg::stayTime,
      &LogicTreeCfg::offsetX, &LogicTreeCfg::offsetY, &LogicTreeCfg::offsetZ,
      &LogicTreeCfg::speakerType, &LogicTreeCfg::npcCfgId, &LogicTreeCfg::buddyCfgId,
      &LogicTreeCfg::spotCfgId, &LogicTreeCfg::maleText, &LogicTreeCfg::malePinyin,
      &LogicTreeCfg::femaleText, &LogicTreeCfg::femalPinyin, &LogicTreeCfg::listOptions,
      &LogicTreeCfg::finished, &LogicTreeCfg::leadToTaskCfgId, &LogicTreeCfg::leadToBattleCfgId>{};
};

// One row per tutorial guide.
struct GuideCfg : Table<GuideCfg> {
  int32_t id = 0;
  int32_t endType = 0;
  int32_t dropMainCfgId = 0;
  // Ids of GuidePhaseCfg rows in the order of the data. The steps are not stored here, so one
  // phase row can be named by more than one guide.
  std::vector<int32_t> listPhase;
  static constexpr const char* Path = "cfg.GuideCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&GuideCfg::id, &GuideCfg::endType, &GuideCfg::dropMainCfgId,
                        &GuideCfg::listPhase>{};
};

// One row per guide phase.
struct GuidePhaseCfg : Table<GuidePhaseCfg> {
  int32_t id = 0;
  int32_t type = 0;
  int32_t param = 0;
  std::string stringParam;
  std::string stringParamPinyin;
  int32_t times = 0;
  bool ifWait = false;
  // Both tips are nested records of eight values. Counted in plain values, beforeTips covers the
  // 8th to 15th of the row, afterTips the 16th to 23rd, and sendFinishMsg is the 24th. A member
  // added to GuideTips therefore moves afterTips by one and sendFinishMsg by two.
  GuideTips beforeTips;
  GuideTips afterTips;
  bool sendFinishMsg = false;
  static constexpr const char* Path = "cfg.GuidePhaseCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&GuidePhaseCfg::id, &GuidePhaseCfg::type, &GuidePhaseCfg::param,
                        &GuidePhaseCfg::stringParam, &GuidePhaseCfg::stringParamPinyin,
                        &GuidePhaseCfg::times, &GuidePhaseCfg::ifWait, &GuidePhaseCfg::beforeTips,
                        &GuidePhaseCfg::afterTips, &GuidePhaseCfg::sendFinishMsg>{};
};

// One row per game function that opens in the course of play.
struct FunctionCfg : Table<FunctionCfg> {
  // The key: rows are found by the code of the function, there being no separate id.
  int32_t function = 0;
  bool ifShowPanel = false;
  // Kept apart from the female list, so the two can differ in length and content. A change meant
  // for both has to be made in both.
  std::vector<int32_t> listForcedGuideMale;
  std::vector<int32_t> listForcedGuideFemale;
  std::string content;
  std::string contentPinyin;
  static constexpr const char* Path = "cfg.FunctionCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&FunctionCfg::function, &FunctionCfg::ifShowPanel,
                        &FunctionCfg::listForcedGuideMale, &FunctionCfg::listForcedGuideFemale,
                        &FunctionCfg::content, &FunctionCfg::contentPinyin>{};
};

// One row per explained function.
struct FunctionExplainCfg : Table<FunctionExplainCfg> {
  // The key is the type code itself, so an explanation is looked up directly by type.
  int32_t functionExplainType = 0;
  std::string desc;
  std::string descPinYin;
  static constexpr const char* Path = "cfg.FunctionExplainCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&FunctionExplainCfg::functionExplainType, &FunctionExplainCfg::desc,
                        &FunctionExplainCfg::descPinYin>{};
};

// One row per guide phase after which an NPC's panel opens.
struct NpcGuideCfg : Table<NpcGuideCfg> {
  // The key is the id of the guide phase, not of an NPC. Looking up an NPC's id here would find an
  // unrelated row or none.
  int32_t guidePhaseCfgId = 0;
  int32_t npcCfgId = 0;
  std::vector<int32_t> listNpcCfgId;
  static constexpr const char* Path = "cfg.NpcGuideCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NpcGuideCfg::guidePhaseCfgId, &NpcGuideCfg::npcCfgId,
                        &NpcGuideCfg::listNpcCfgId>{};
};

// One row per category of help articles, listed in file order.
struct StrategyCategoryCfg : Table<StrategyCategoryCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinYin;
  // Held inside the category, so the order of this list belongs to the category's own row and is
  // not affected by the order of StrategyCfg.
  std::vector<StrategySubCategory> listSubCategory;
  static constexpr const char* Path = "cfg.StrategyCategoryCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&StrategyCategoryCfg::id, &StrategyCategoryCfg::name,
                        &StrategyCategoryCfg::namePinYin, &StrategyCategoryCfg::listSubCategory>{};
};

// One row per help article; articles are listed in file order.
struct StrategyCfg : Table<StrategyCfg> {
  // Serves for lookup only. Since listing follows the file, moving a row moves the article in the
  // list even though its id stays the same.
  int32_t id = 0;
  int32_t category = 0;
  int32_t subCategory = 0;
  std::string name;
  std::string namePinYin;
  std::string des;
  std::string desPinYin;
  static constexpr const char* Path = "cfg.StrategyCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&StrategyCfg::id, &StrategyCfg::category, &StrategyCfg::subCategory,
                        &StrategyCfg::name, &StrategyCfg::namePinYin, &StrategyCfg::des,
                        &StrategyCfg::desPinYin>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Task, CFG_EXTERN_TABLE)

}  // namespace cfg
