// BattleTables
//
// Battle definitions, general battle sounds, tricks and their sound phases, advice after a defeat,
// monsters, scripted AI moments, formations and formation eyes.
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

struct TrickEffect {
  int32_t type = 0;
  int32_t affectRounds = 0;
  int32_t target = 0;
  static constexpr auto fields =
      engine::FieldList<&TrickEffect::type, &TrickEffect::affectRounds, &TrickEffect::target>{};
};

struct MaskAudio {
  int32_t maskId = 0;
  int32_t duration = 0;
  int32_t audioCfgId1 = 0;
  int32_t audioCfgId2 = 0;
  static constexpr auto fields =
      engine::FieldList<&MaskAudio::maskId, &MaskAudio::duration, &MaskAudio::audioCfgId1,
                        &MaskAudio::audioCfgId2>{};
};

// One row per battle definition.
struct BattleCfg : Table<BattleCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t kind = 0;
  int32_t mapCfgId = 0;
  std::string enterTips;
  std::string enterTipsPinyin;
  int32_t roleOpeningAudioCfgId = 0;
  int32_t introTimeConst = 0;
  int32_t introTimeSole = 0;
  int32_t openingTimeConst = 0;
  int32_t openingTimeSole = 0;
  int32_t selectTime = 0;
  int32_t playTimeConst = 0;
  int32_t musicAudioCfgId = 0;
  int32_t ambientAudioCfgId = 0;
  int32_t encounterAudioCfgId = 0;
  int32_t winAudioCfgId = 0;
  int32_t loseAudioCfgId = 0;
  bool allowAssist = false;
  bool allowTeam = false;
  int32_t loseBattleCfgId = 0;
  bool canSurrender = false;
  int32_t recommendCombat = 0;
  static constexpr const char* Path = "cfg.BattleCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &BattleCfg::id, &BattleCfg::name, &BattleCfg::pinyin, &BattleCfg::kind, &BattleCfg::mapCfgId,
      &BattleCfg::enterTips, &BattleCfg::enterTipsPinyin, &BattleCfg::roleOpeningAudioCfgId,
      &BattleCfg::introTimeConst, &BattleCfg::introTimeSole, &BattleCfg::openingTimeConst,
      &BattleCfg::openingTimeSole, &BattleCfg::selectTime, &BattleCfg::playTimeConst,
      &BattleCfg::musicAudioCfgId, &BattleCfg::ambientAudioCfgId, &BattleCfg::encounterAudioCfgId,
      &BattleCfg::winAudioCfgId, &BattleCfg::loseAudioCfgId, &BattleCfg::allowAssist,
      &BattleCfg::allowTeam, &BattleCfg::loseBattleCfgId, &BattleCfg::canSurrender,
      &BattleCfg::recommendCombat>{};
};

// General battle sounds.
struct BattleConstantCfg : Table<BattleConstantCfg> {
  int32_t id = 0;
  std::vector<int32_t> listHitAudioCfgId;
  int32_t dieAudioCfgId = 0;
  static constexpr const char* Path = "cfg.BattleConstantCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&BattleConstantCfg::id, &BattleConstantCfg::listHitAudioCfgId,
                        &BattleConstantCfg::dieAudioCfgId>{};
};

// One row per trick (battle move).
struct TrickCfg : Table<TrickCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  std::string battleRecordName;
  std::string battleRecordPinyin;
  int32_t atkType = 0;
  std::string desc;
  std::string descPinyin;
  int32_t canUseTimes = 0;
  int32_t type = 0;
  bool ifSelectTarget = false;
  std::vector<TrickEffect> listEffect;
  std::vector<int32_t> listPhaseCfgId;
  std::vector<int32_t> listSimplePhaseCfgId;
  static constexpr const char* Path = "cfg.TrickCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &TrickCfg::id, &TrickCfg::name, &TrickCfg::pinyin, &TrickCfg::battleRecordName,
      &TrickCfg::battleRecordPinyin, &TrickCfg::atkType, &TrickCfg::desc, &TrickCfg::descPinyin,
      &TrickCfg::canUseTimes, &TrickCfg::type, &TrickCfg::ifSelectTarget, &TrickCfg::listEffect,
      &TrickCfg::listPhaseCfgId, &TrickCfg::listSimplePhaseCfgId>{};
};

// One row per phase of a trick's playback.
struct TrickPhaseCfg : Table<TrickPhaseCfg> {
  int32_t id = 0;
  int32_t type = 0;
  int32_t order = 0;
  int32_t duration = 0;
  int32_t audioCfgId1 = 0;
  int32_t audioCfgId2 = 0;
  std::vector<MaskAudio> listMaskAudio;
  int32_t delay = 0;
  int32_t audioPos = 0;
  int32_t moveType = 0;
  int32_t moveTime = 0;

  // The phases of `phaseIds` grouped for playback: groups in ascending order, each holding its
  // phases in list order (a phase alone plays alone, a larger group plays together). Unknown
  // phase ids are logged and skipped.
  static std::vector<std::vector<const TrickPhaseCfg*>> Groups(
      const std::vector<int32_t>& phaseIds);
  struct Playback {
    int32_t duration = 0;
    int32_t audioCfgId = 0;  // below 1: no sound
  };
  // What a phase plays for a caster wearing mask `mask` (0: none), on the opposing side or not:
  // entry mask - 1 of listMaskAudio replaces the duration and its non-zero sounds when that entry
  // exists and its maskId is above 0; the opposing side's sound is used when it is 1 or more.
  static Playback PlaybackFor(const TrickPhaseCfg& phase, int32_t mask, bool opposingSide);

  static constexpr const char* Path = "cfg.TrickPhaseCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TrickPhaseCfg::id, &TrickPhaseCfg::type, &TrickPhaseCfg::order,
                        &TrickPhaseCfg::duration, &TrickPhaseCfg::audioCfgId1,
                        &TrickPhaseCfg::audioCfgId2, &TrickPhaseCfg::listMaskAudio,
                        &TrickPhaseCfg::delay, &TrickPhaseCfg::audioPos, &TrickPhaseCfg::moveType,
                        &TrickPhaseCfg::moveTime>{};
};

// One set of advice after a defeat.
struct LoseBattleCfg : Table<LoseBattleCfg> {
  int32_t id = 0;
  std::string getExp;
  std::string getExpPinyin;
  std::string getEquipment;
  std::string getEquipmentPinyin;
  std::string getSkill;
  std::string getSkillPinyin;
  std::string getBuddy;
  std::string getBuddyPinyin;

  struct Advice {
    std::string text;
    std::string pinyin;
  };
  // The advice the result panel lists: the non-blank texts, trimmed, in the order experience,
  // buddy, equipment, skill.
  static std::vector<Advice> AdviceList(const LoseBattleCfg& row);

  static constexpr const char* Path = "cfg.LoseBattleCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&LoseBattleCfg::id, &LoseBattleCfg::getExp, &LoseBattleCfg::getExpPinyin,
                        &LoseBattleCfg::getEquipment, &LoseBattleCfg::getEquipmentPinyin,
                        &LoseBattleCfg::getSkill, &LoseBattleCfg::getSkillPinyin,
                        &LoseBattleCfg::getBuddy, &LoseBattleCfg::getBuddyPinyin>{};
};

// One row per monster.
struct MonsterCfg : Table<MonsterCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  std::string title;
  std::string titlePinyin;
  int32_t gender = 0;
  int32_t menPai = 0;
  int32_t height = 0;
  int32_t openingAudioCfgId = 0;
  std::string skillPostfix;
  std::string hitPostfix;
  std::string diePostfix;
  std::string pantPostfix;
  bool tellHP = false;
  QuadraticCoef hpCoef;
  QuadraticCoef physicalAtkCoef;
  QuadraticCoef magicAtkCoef;
  QuadraticCoef PhysicalDefCoef;
  QuadraticCoef magicDefCoef;
  static constexpr const char* Path = "cfg.MonsterCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MonsterCfg::id, &MonsterCfg::name, &MonsterCfg::pinyin, &MonsterCfg::title,
                        &MonsterCfg::titlePinyin, &MonsterCfg::gender, &MonsterCfg::menPai,
                        &MonsterCfg::height, &MonsterCfg::openingAudioCfgId,
                        &MonsterCfg::skillPostfix, &MonsterCfg::hitPostfix, &MonsterCfg::diePostfix,
                        &MonsterCfg::pantPostfix, &MonsterCfg::tellHP, &MonsterCfg::hpCoef,
                        &MonsterCfg::physicalAtkCoef, &MonsterCfg::magicAtkCoef,
                        &MonsterCfg::PhysicalDefCoef, &MonsterCfg::magicDefCoef>{};
};

// One row per scripted battle moment that the server triggers by id.
struct AIActionCfg : Table<AIActionCfg> {
  int32_t id = 0;
  int32_t type = 0;
  int32_t additionalTime = 0;
  int32_t voiceAudioCfgId = 0;
  int32_t logicTreeCfgId = 0;
  int32_t musicAudioCfgId = 0;
  int32_t ambientAudioCfgId = 0;
  static constexpr const char* Path = "cfg.AIActionCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&AIActionCfg::id, &AIActionCfg::type, &AIActionCfg::additionalTime,
                        &AIActionCfg::voiceAudioCfgId, &AIActionCfg::logicTreeCfgId,
                        &AIActionCfg::musicAudioCfgId, &AIActionCfg::ambientAudioCfgId>{};
};

// One row per formation and level.
struct ZhenFaCfg : Table<ZhenFaCfg> {
  int32_t id = 0;
  int32_t zhenfaid = 0;
  int32_t zhenfalevel = 0;
  std::string counterids;
  int32_t harmpercent = 0;
  std::string bycounterids;
  int32_t byharmpercent = 0;

  // The first row in file order of (formation, level), or nullptr.
  static const ZhenFaCfg* Find(int32_t zhenfaid, int32_t zhenfalevel);
  // The formation ids of a counterids or bycounterids text; "0" and ids below 1 name none.
  static std::vector<int32_t> FormationIds(const std::string& text);

  static constexpr const char* Path = "cfg.ZhenFaCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ZhenFaCfg::id, &ZhenFaCfg::zhenfaid, &ZhenFaCfg::zhenfalevel,
                        &ZhenFaCfg::counterids, &ZhenFaCfg::harmpercent, &ZhenFaCfg::bycounterids,
                        &ZhenFaCfg::byharmpercent>{};
};

// One row per formation.
struct ZhenFaDescCfg : Table<ZhenFaDescCfg> {
  int32_t id = 0;
  std::string name;
  std::string namepinyin;
  std::string desc;
  std::string descpinyin;
  static constexpr const char* Path = "cfg.ZhenFaDescCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ZhenFaDescCfg::id, &ZhenFaDescCfg::name, &ZhenFaDescCfg::namepinyin,
                        &ZhenFaDescCfg::desc, &ZhenFaDescCfg::descpinyin>{};
};

// One row per formation eye and eye level.
struct ZhenYanUpgradeCfg : Table<ZhenYanUpgradeCfg> {
  int32_t id = 0;
  int32_t zhenyanid = 0;
  std::string name;
  std::string namepinyin;
  int32_t zhenfaid = 0;
  int32_t level = 0;
  int32_t buddyType = 0;
  int32_t needItemCfgId1 = 0;
  int32_t needItemNum1 = 0;
  int32_t needItemCfgId2 = 0;
  int32_t needItemNum2 = 0;
  int32_t successrate = 0;
  int32_t addPatk = 0;
  int32_t addMatk = 0;
  int32_t addPdef = 0;
  int32_t addMdef = 0;
  int32_t addHp = 0;
  int32_t addPatkPercent = 0;
  int32_t addMatkPercent = 0;
  int32_t addPdefPercent = 0;
  int32_t addMdefPercent = 0;
  int32_t addHpPercent = 0;

  // The first row in file order of (eye, level), or nullptr.
  static const ZhenYanUpgradeCfg* Find(int32_t zhenyanid, int32_t level);
  // The highest level of an eye: from its first row, ids are walked upward while the next id's
  // row belongs to the same eye (0 when the eye has no row).
  static int32_t MaxLevel(int32_t zhenyanid);
  // A share bonus: property * share / 10000, truncated (64-bit).
  static int64_t ShareBonus(int64_t property, int32_t share);

  static constexpr const char* Path = "cfg.ZhenYanUpgradeCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &ZhenYanUpgradeCfg::id, &ZhenYanUpgradeCfg::zhenyanid, &ZhenYanUpgradeCfg::name,
      &ZhenYanUpgradeCfg::namepinyin, &ZhenYanUpgradeCfg::zhenfaid, &ZhenYanUpgradeCfg::level,
      &ZhenYanUpgradeCfg::buddyType, &ZhenYanUpgradeCfg::needItemCfgId1,
      &ZhenYanUpgradeCfg::needItemNum1, &ZhenYanUpgradeCfg::needItemCfgId2,
      &ZhenYanUpgradeCfg::needItemNum2, &ZhenYanUpgradeCfg::successrate,
      &ZhenYanUpgradeCfg::addPatk, &ZhenYanUpgradeCfg::addMatk, &ZhenYanUpgradeCfg::addPdef,
      &ZhenYanUpgradeCfg::addMdef, &ZhenYanUpgradeCfg::addHp, &ZhenYanUpgradeCfg::addPatkPercent,
      &ZhenYanUpgradeCfg::addMatkPercent, &ZhenYanUpgradeCfg::addPdefPercent,
      &ZhenYanUpgradeCfg::addMdefPercent, &ZhenYanUpgradeCfg::addHpPercent>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Battle, CFG_EXTERN_TABLE)

}  // namespace cfg
