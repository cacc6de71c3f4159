// BuddyTables
//
// Buddies with their voices and acupoint parts, quality grades, property curves per star and per
// wish step, the buddy tower and its blessings, tavern parties and the fortune tables.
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

struct BuddyPartTypeAudio {
  int32_t type = 0;
  int32_t partTypeAudio = 0;
  int32_t probability = 0;
  static constexpr auto fields =
      engine::FieldList<&BuddyPartTypeAudio::type, &BuddyPartTypeAudio::partTypeAudio,
                        &BuddyPartTypeAudio::probability>{};
};

struct LivingCfgIdLevel {
  int32_t id = 0;
  int32_t level = 0;
  std::string name;
  std::string namePinYin;
  std::string desc;
  std::string descPinYin;
  static constexpr auto fields =
      engine::FieldList<&LivingCfgIdLevel::id, &LivingCfgIdLevel::level, &LivingCfgIdLevel::name,
                        &LivingCfgIdLevel::namePinYin, &LivingCfgIdLevel::desc,
                        &LivingCfgIdLevel::descPinYin>{};
};

// One row per buddy.
struct BuddyCfg : Table<BuddyCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  std::string intro;
  std::string introPinyin;
  int32_t gainAudioCfgId = 0;
  std::string skillPostfix;
  std::string hitPostfix;
  std::string diePostfix;
  std::string pantPostfix;
  int32_t tokenItemCfgId = 0;
  int32_t height = 0;
  int32_t gender = 0;
  int32_t menPai = 0;
  int32_t quality = 0;
  SkillCfgIdLevel skillCfgIdLevel;
  int32_t activateSkillLevel = 0;
  std::vector<int32_t> listAcupoint;
  int32_t greetingsAudioCfgId = 0;
  int32_t rightAudioCfgId = 0;
  int32_t wrongAudioCfgId = 0;
  int32_t happyAudioCfgId = 0;
  std::vector<BuddyPartTypeAudio> BuddyPartTypeAudioList;
  int32_t correctAudioCfgId = 0;
  int32_t acupointMaxTimes = 0;
  int32_t acupointDuration = 0;
  int32_t homeDefendType = 0;
  bool canbuddywish = false;

  // The buddy whose token is `tokenItemCfgId`; the later of two rows with the same token counts.
  static const BuddyCfg* ByToken(int32_t tokenItemCfgId);

  static constexpr const char* Path = "cfg.BuddyCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &BuddyCfg::id, &BuddyCfg::name, &BuddyCfg::pinyin, &BuddyCfg::intro, &BuddyCfg::introPinyin,
      &BuddyCfg::gainAudioCfgId, &BuddyCfg::skillPostfix, &BuddyCfg::hitPostfix,
      &BuddyCfg::diePostfix, &BuddyCfg::pantPostfix, &BuddyCfg::tokenItemCfgId, &BuddyCfg::height,
      &BuddyCfg::gender, &BuddyCfg::menPai, &BuddyCfg::quality, &BuddyCfg::skillCfgIdLevel,
      &BuddyCfg::activateSkillLevel, &BuddyCfg::listAcupoint, &BuddyCfg::greetingsAudioCfgId,
      &BuddyCfg::rightAudioCfgId, &BuddyCfg::wrongAudioCfgId, &BuddyCfg::happyAudioCfgId,
      &BuddyCfg::BuddyPartTypeAudioList, &BuddyCfg::correctAudioCfgId, &BuddyCfg::acupointMaxTimes,
      &BuddyCfg::acupointDuration, &BuddyCfg::homeDefendType, &BuddyCfg::canbuddywish>{};
};

// One row per quality grade.
struct BuddyQualityCfg : Table<BuddyQualityCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t exchangeNum = 0;
  std::vector<int32_t> listStarItemNum;
  int32_t buyCurrency = 0;
  int32_t buyPrice = 0;
  int32_t freeGetWaitTime = 0;

  // Tokens needed to rise from `star` to star + 1: entry `star` of listStarItemNum; none when the
  // list has no such entry.
  static std::optional<int32_t> TokensForNextStar(const BuddyQualityCfg& quality, int32_t star);

  static constexpr const char* Path = "cfg.BuddyQualityCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&BuddyQualityCfg::id, &BuddyQualityCfg::name, &BuddyQualityCfg::pinyin,
                        &BuddyQualityCfg::exchangeNum, &BuddyQualityCfg::listStarItemNum,
                        &BuddyQualityCfg::buyCurrency, &BuddyQualityCfg::buyPrice,
                        &BuddyQualityCfg::freeGetWaitTime>{};
};

// One row per (buddy, star).
struct BuddyStarCfg : Table<BuddyStarCfg> {
  int32_t id = 0;
  int32_t buddyCfgId = 0;
  int32_t star = 0;
  std::vector<LivingCfgIdLevel> listLivingCfgIdLevel;
  QuadraticCoef healthCoef;
  QuadraticCoef physicalAttackCoef;
  QuadraticCoef magicAttackCoef;
  QuadraticCoef physicalDefenceCoef;
  QuadraticCoef magicDefenceCoef;

  // The row of (buddy, star); of two rows with the same pair the later one counts.
  static const BuddyStarCfg* Find(int32_t buddyCfgId, int32_t star);
  struct Props {
    double health = 0;
    double physicalAttack = 0;
    double magicAttack = 0;
    double physicalDefence = 0;
    double magicDefence = 0;
  };
  // A buddy's five properties at `level`, unrounded (double precision): the star row's curves
  // plus the curves of the wish step's row when the buddy has one for that step. Zero when the
  // (buddy, star) row is missing (logged).
  static Props PropertiesAt(int32_t buddyCfgId, int32_t star, int32_t wishStep, int32_t level);

  static constexpr const char* Path = "cfg.BuddyStarCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&BuddyStarCfg::id, &BuddyStarCfg::buddyCfgId, &BuddyStarCfg::star,
                        &BuddyStarCfg::listLivingCfgIdLevel, &BuddyStarCfg::healthCoef,
                        &BuddyStarCfg::physicalAttackCoef, &BuddyStarCfg::magicAttackCoef,
                        &BuddyStarCfg::physicalDefenceCoef, &BuddyStarCfg::magicDefenceCoef>{};
};

// One row per (buddy, wish step).
struct BuddyWishCfg : Table<BuddyWishCfg> {
  int32_t id = 0;
  int32_t buddycfgid = 0;
  int32_t level = 0;
  int32_t needexp = 0;
  int32_t limitbuddylevel = 0;
  int32_t limitbuddystar = 0;
  QuadraticCoef healthCoef;
  QuadraticCoef physicalAttackCoef;
  QuadraticCoef magicAttackCoef;
  QuadraticCoef physicalDefenceCoef;
  QuadraticCoef magicDefenceCoef;

  // The first row in file order of (buddy, wish step), or nullptr: the buddy has no row for it.
  static const BuddyWishCfg* Find(int32_t buddycfgid, int32_t level);

  static constexpr const char* Path = "cfg.BuddyWishCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&BuddyWishCfg::id, &BuddyWishCfg::buddycfgid, &BuddyWishCfg::level,
                        &BuddyWishCfg::needexp, &BuddyWishCfg::limitbuddylevel,
                        &BuddyWishCfg::limitbuddystar, &BuddyWishCfg::healthCoef,
                        &BuddyWishCfg::physicalAttackCoef, &BuddyWishCfg::magicAttackCoef,
                        &BuddyWishCfg::physicalDefenceCoef, &BuddyWishCfg::magicDefenceCoef>{};
};

// One row per floor of the buddy tower.
struct BuddyTowerCfg : Table<BuddyTowerCfg> {
  int32_t id = 0;
  int32_t rewardid = 0;

  // The tower is finished once the current floor exceeds the number of floors (rows).
  static bool Finished(int32_t currentFloor);

  static constexpr const char* Path = "cfg.BuddyTowerCfg.oc";
  static constexpr auto fields = engine::FieldList<&BuddyTowerCfg::id, &BuddyTowerCfg::rewardid>{};
};

// One row per tower blessing that the player can choose.
struct BuddyTowerBuffCfg : Table<BuddyTowerBuffCfg> {
  int32_t id = 0;
  int32_t proptype = 0;
  int32_t propadd = 0;

  // The blessing as spoken: propadd / 100 percent, integer division.
  static int32_t SpokenPercent(const BuddyTowerBuffCfg& buff);

  static constexpr const char* Path = "cfg.BuddyTowerBuffCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&BuddyTowerBuffCfg::id, &BuddyTowerBuffCfg::proptype,
                        &BuddyTowerBuffCfg::propadd>{};
};

// One row per tavern party (the way of drawing buddies), offered in file order.
struct TavernCfg : Table<TavernCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t priceType = 0;
  int32_t price = 0;
  int32_t throghHoleNumber = 0;
  int32_t freeTime = 0;
  static constexpr const char* Path = "cfg.TavernCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TavernCfg::id, &TavernCfg::name, &TavernCfg::pinyin, &TavernCfg::priceType,
                        &TavernCfg::price, &TavernCfg::throghHoleNumber, &TavernCfg::freeTime>{};
};

// Weights of the fortunes of the three fortune positions.
struct GuaXiangProbabilityCfg : Table<GuaXiangProbabilityCfg> {
  int32_t id = 0;
  int32_t position1 = 0;
  int32_t probability1 = 0;
  int32_t position2 = 0;
  int32_t probability2 = 0;
  int32_t position3 = 0;
  int32_t probability3 = 0;
  static constexpr const char* Path = "cfg.GuaXiangProbabilityCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&GuaXiangProbabilityCfg::id, &GuaXiangProbabilityCfg::position1,
                        &GuaXiangProbabilityCfg::probability1, &GuaXiangProbabilityCfg::position2,
                        &GuaXiangProbabilityCfg::probability2, &GuaXiangProbabilityCfg::position3,
                        &GuaXiangProbabilityCfg::probability3>{};
};

// One row per combination of the three fortunes.
struct GuaXiangAdditionCfg : Table<GuaXiangAdditionCfg> {
  int32_t id = 0;
  int32_t position1 = 0;
  int32_t position2 = 0;
  int32_t position3 = 0;
  int32_t addexpmultiple = 0;
  static constexpr const char* Path = "cfg.GuaXiangAdditionCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&GuaXiangAdditionCfg::id, &GuaXiangAdditionCfg::position1,
                        &GuaXiangAdditionCfg::position2, &GuaXiangAdditionCfg::position3,
                        &GuaXiangAdditionCfg::addexpmultiple>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Buddy, CFG_EXTERN_TABLE)

}  // namespace cfg
