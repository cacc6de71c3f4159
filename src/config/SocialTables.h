// SocialTables
//
// Chat rooms and limits, the faction with its levels, posts, names and quiz, marriage and intimacy,
// the wedding and sworn brotherhood.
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

struct SwornSoulPropMaxRate {
  int32_t maxRate = 0;
  int32_t possibility = 0;
  static constexpr auto fields =
      engine::FieldList<&SwornSoulPropMaxRate::maxRate, &SwornSoulPropMaxRate::possibility>{};
};

// A single row of chat cooldowns (readers take the first row in file order).
struct ChatCDCfg : Table<ChatCDCfg> {
  int32_t id = 0;
  int32_t worldRoom = 0;
  int32_t factionRoom = 0;
  int32_t channel = 0;

  // The chat cooldowns: the first row in file order (nullptr, logged, when empty).
  static const ChatCDCfg* First();

  static constexpr const char* Path = "cfg.ChatCDCfg.oc";
  static constexpr auto fields = engine::FieldList<&ChatCDCfg::id, &ChatCDCfg::worldRoom,
                                                   &ChatCDCfg::factionRoom, &ChatCDCfg::channel>{};
};

// A single row of chat limits (readers take the first row in file order).
struct ChatCfg : Table<ChatCfg> {
  int32_t id = 0;
  int32_t chatRoomMaxPlayer = 0;
  int32_t worldRoomNum = 0;
  int32_t factionRoomNum = 0;
  int32_t chatChannelMaxMessage = 0;
  int32_t privateChatMaxNum = 0;

  // The chat limits: the first row in file order (nullptr, logged, when empty).
  static const ChatCfg* First();
  // Whether a world room number can be asked for: 1 to worldRoomNum.
  static bool IsWorldRoom(const ChatCfg& chat, int32_t room);

  static constexpr const char* Path = "cfg.ChatCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ChatCfg::id, &ChatCfg::chatRoomMaxPlayer, &ChatCfg::worldRoomNum,
                        &ChatCfg::factionRoomNum, &ChatCfg::chatChannelMaxMessage,
                        &ChatCfg::privateChatMaxNum>{};
};

struct ChatRoom : Table<ChatRoom> {
  int32_t id = 0;
  std::string name;
  std::string namePinYin;
  static constexpr const char* Path = "cfg.ChatRoom.oc";
  static constexpr auto fields =
      engine::FieldList<&ChatRoom::id, &ChatRoom::name, &ChatRoom::namePinYin>{};
};

// One row per faction level.
struct FactionCfg : Table<FactionCfg> {
  int32_t id = 0;
  int32_t level = 0;
  int32_t levelUpBoom = 0;
  int32_t maxPeople = 0;
  std::vector<int32_t> LivingSkill;

  // Whether a faction level is the highest (levelUpBoom -1).
  static bool IsTopLevel(const FactionCfg& faction);

  static constexpr const char* Path = "cfg.FactionCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&FactionCfg::id, &FactionCfg::level, &FactionCfg::levelUpBoom,
                        &FactionCfg::maxPeople, &FactionCfg::LivingSkill>{};
};

// One row per faction post.
struct FactionManagerCfg : Table<FactionManagerCfg> {
  int32_t id = 0;
  int32_t factionJob = 0;
  int32_t jobLevel = 0;
  int32_t appointLevel = 0;
  int32_t jobPeopleNumber = 0;
  bool agreeJion = false;
  bool kick = false;
  bool sendNotice = false;
  bool sendMail = false;
  std::string name;
  std::string namePinyin;

  // The post of a faction job: the first row in file order whose factionJob matches, or nullptr.
  static const FactionManagerCfg* ByJob(int32_t factionJob);

  static constexpr const char* Path = "cfg.FactionManagerCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &FactionManagerCfg::id, &FactionManagerCfg::factionJob, &FactionManagerCfg::jobLevel,
      &FactionManagerCfg::appointLevel, &FactionManagerCfg::jobPeopleNumber,
      &FactionManagerCfg::agreeJion, &FactionManagerCfg::kick, &FactionManagerCfg::sendNotice,
      &FactionManagerCfg::sendMail, &FactionManagerCfg::name, &FactionManagerCfg::namePinyin>{};
};

// One row per first part and per second part of a suggested faction name.
struct FactionName1Cfg : Table<FactionName1Cfg> {
  int32_t id = 0;
  std::string content;
  std::string pinyin;
  static constexpr const char* Path = "cfg.FactionName1Cfg.oc";
  static constexpr auto fields = engine::FieldList<&FactionName1Cfg::id, &FactionName1Cfg::content,
                                                   &FactionName1Cfg::pinyin>{};
};

// One row per first part and per second part of a suggested faction name.
struct FactionName2Cfg : Table<FactionName2Cfg> {
  int32_t id = 0;
  std::string content;
  std::string pinyin;
  static constexpr const char* Path = "cfg.FactionName2Cfg.oc";
  static constexpr auto fields = engine::FieldList<&FactionName2Cfg::id, &FactionName2Cfg::content,
                                                   &FactionName2Cfg::pinyin>{};
};

// A single row of constants of the faction banquet quiz (readers take the first row in file order).
struct FactionAnswerCfg : Table<FactionAnswerCfg> {
  int32_t id = 0;
  int32_t beginWaitTime = 0;
  int32_t questionNumber = 0;
  int32_t chatTime = 0;
  int32_t answerTime = 0;
  int32_t waitTime = 0;
  int32_t liveness = 0;

  // The faction quiz constants: the first row in file order (nullptr, logged, when empty).
  static const FactionAnswerCfg* First();

  static constexpr const char* Path = "cfg.FactionAnswerCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&FactionAnswerCfg::id, &FactionAnswerCfg::beginWaitTime,
                        &FactionAnswerCfg::questionNumber, &FactionAnswerCfg::chatTime,
                        &FactionAnswerCfg::answerTime, &FactionAnswerCfg::waitTime,
                        &FactionAnswerCfg::liveness>{};
};

// One row per activity of a newly created faction.
struct CreateFactionActivityCfg : Table<CreateFactionActivityCfg> {
  int32_t activity_id = 0;
  std::string activity_name;
  static constexpr const char* Path = "cfg.CreateFactionActivityCfg.oc";
  static constexpr auto fields = engine::FieldList<&CreateFactionActivityCfg::activity_id,
                                                   &CreateFactionActivityCfg::activity_name>{};
};

struct MarryCfg : Table<MarryCfg> {
  int32_t id = 0;
  int32_t marryLevel = 0;
  int32_t mapId = 0;
  int32_t ringId = 0;
  int32_t weedingWaitTime = 0;
  int32_t weedingBannedTime = 0;
  int32_t weedingDuration = 0;
  int32_t logicTreeId = 0;
  int32_t provideCandySilver = 0;
  int32_t mostCandyTimes = 0;
  int32_t getItem = 0;
  int32_t gift1 = 0;
  int32_t gift2 = 0;
  int32_t gift3 = 0;
  int32_t mostGiftTimes = 0;
  int32_t mostSilverAmount = 0;
  int32_t divorceFee = 0;
  int32_t divorceCD = 0;
  int32_t singleDivorceTime = 0;
  int32_t mostRoleGainCandy = 0;
  int32_t broadcastLeave = 0;

  // The marriage settings: the row with id 1 (nullptr, logged, when missing).
  static const MarryCfg* Settings();

  static constexpr const char* Path = "cfg.MarryCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MarryCfg::id, &MarryCfg::marryLevel, &MarryCfg::mapId, &MarryCfg::ringId,
                        &MarryCfg::weedingWaitTime, &MarryCfg::weedingBannedTime,
                        &MarryCfg::weedingDuration, &MarryCfg::logicTreeId,
                        &MarryCfg::provideCandySilver, &MarryCfg::mostCandyTimes,
                        &MarryCfg::getItem, &MarryCfg::gift1, &MarryCfg::gift2, &MarryCfg::gift3,
                        &MarryCfg::mostGiftTimes, &MarryCfg::mostSilverAmount,
                        &MarryCfg::divorceFee, &MarryCfg::divorceCD, &MarryCfg::singleDivorceTime,
                        &MarryCfg::mostRoleGainCandy, &MarryCfg::broadcastLeave>{};
};

// One row per sound of the wedding ceremony, with ids 1 up to the number of rows.
struct MarryTimeCfg : Table<MarryTimeCfg> {
  int32_t id = 0;
  int32_t audioId = 0;
  int32_t delayTime = 0;
  int32_t audioTime = 0;
  int32_t playTime = 0;
  static constexpr const char* Path = "cfg.MarryTimeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MarryTimeCfg::id, &MarryTimeCfg::audioId, &MarryTimeCfg::delayTime,
                        &MarryTimeCfg::audioTime, &MarryTimeCfg::playTime>{};
};

struct MarryAgeCfg : Table<MarryAgeCfg> {
  int32_t id = 0;
  int32_t days = 0;
  std::string ageName;
  std::string ageNamePinYin;

  // The name band of a marriage of `days` days: the first row in id order whose days is greater,
  // or the last row for a marriage as long as the last bound or longer; nullptr without rows.
  static const MarryAgeCfg* ForDays(int32_t days);

  static constexpr const char* Path = "cfg.MarryAgeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MarryAgeCfg::id, &MarryAgeCfg::days, &MarryAgeCfg::ageName,
                        &MarryAgeCfg::ageNamePinYin>{};
};

// A single row of spouse interaction constants (readers take the first row in file order).
struct SpouseCfg : Table<SpouseCfg> {
  int32_t id = 0;
  int32_t sendFlowersItemid = 0;
  int32_t sendFlowersTimes = 0;
  int32_t sendFlowersAudio = 0;
  int32_t hugItemid = 0;
  int32_t hugAudio = 0;
  int32_t kissItemid = 0;
  int32_t kissAudio = 0;
  int64_t intimacyLimit = 0;

  // The spouse settings: the first row in file order (nullptr, logged, when empty).
  static const SpouseCfg* First();

  static constexpr const char* Path = "cfg.SpouseCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SpouseCfg::id, &SpouseCfg::sendFlowersItemid, &SpouseCfg::sendFlowersTimes,
                        &SpouseCfg::sendFlowersAudio, &SpouseCfg::hugItemid, &SpouseCfg::hugAudio,
                        &SpouseCfg::kissItemid, &SpouseCfg::kissAudio, &SpouseCfg::intimacyLimit>{};
};

// One row per intimacy tier, in ascending order.
struct IntimacyCfg : Table<IntimacyCfg> {
  int32_t id = 0;
  int64_t intimacyMin = 0;
  int64_t intimacyMax = 0;
  int32_t addHealth = 0;
  int32_t addPhysicalAttack = 0;
  int32_t addMagicAttack = 0;
  int32_t addPhysicalDefence = 0;
  int32_t addMagicDefence = 0;

  // The list position of the current intimacy tier: the last row above `intimacyLimit`, else
  // the first row whose bounds hold the intimacy, else the first row; none without rows.
  static std::optional<std::size_t> TierPosition(int64_t intimacy, int64_t intimacyLimit);
  struct Bonus {
    int64_t health = 0;
    int64_t physicalAttack = 0;
    int64_t magicAttack = 0;
    int64_t physicalDefence = 0;
    int64_t magicDefence = 0;
  };
  // A married role's bonus: the sum over all tiers from the first row up to the current one.
  static Bonus MarriedBonus(int64_t intimacy, int64_t intimacyLimit);

  static constexpr const char* Path = "cfg.IntimacyCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&IntimacyCfg::id, &IntimacyCfg::intimacyMin, &IntimacyCfg::intimacyMax,
                        &IntimacyCfg::addHealth, &IntimacyCfg::addPhysicalAttack,
                        &IntimacyCfg::addMagicAttack, &IntimacyCfg::addPhysicalDefence,
                        &IntimacyCfg::addMagicDefence>{};
};

// A single row of sworn-brotherhood constants (readers take the first row in file order).
struct SwornConstCfg : Table<SwornConstCfg> {
  int32_t id = 0;
  int32_t npcId = 0;
  int32_t swornAudioCfgId = 0;
  int32_t relieveAudioCfgId = 0;
  int32_t refreshSwornSoulAudioCfgId = 0;
  int32_t saveSwornSoulAudioCfgId = 0;
  int32_t upgradeCourageAudioCfgId = 0;

  // The sworn-brotherhood constants: the first row in file order (nullptr, logged, when empty).
  static const SwornConstCfg* First();

  static constexpr const char* Path = "cfg.SwornConstCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &SwornConstCfg::id, &SwornConstCfg::npcId, &SwornConstCfg::swornAudioCfgId,
      &SwornConstCfg::relieveAudioCfgId, &SwornConstCfg::refreshSwornSoulAudioCfgId,
      &SwornConstCfg::saveSwornSoulAudioCfgId, &SwornConstCfg::upgradeCourageAudioCfgId>{};
};

// One row per level of a sworn brotherhood, with ids 1 up to the number of rows; the number of rows
// is the highest level.
struct SwornLevelCfg : Table<SwornLevelCfg> {
  int32_t id = 0;
  int32_t oneTotal = 0;
  int32_t maxTotalPast = 0;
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
  static constexpr const char* Path = "cfg.SwornLevelCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SwornLevelCfg::id, &SwornLevelCfg::oneTotal, &SwornLevelCfg::maxTotalPast,
                        &SwornLevelCfg::itemId1, &SwornLevelCfg::itemNum1, &SwornLevelCfg::itemId2,
                        &SwornLevelCfg::itemNum2, &SwornLevelCfg::hp, &SwornLevelCfg::patk,
                        &SwornLevelCfg::matk, &SwornLevelCfg::pdef, &SwornLevelCfg::mdef,
                        &SwornLevelCfg::xuanatk, &SwornLevelCfg::xuandef>{};
};

// One row per sworn soul (the player's sworn soul is the row whose id the server sends).
struct SwornCfg : Table<SwornCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinyin;
  int32_t courageType = 0;
  float oneArg = 0;
  static constexpr const char* Path = "cfg.SwornCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SwornCfg::id, &SwornCfg::name, &SwornCfg::namePinyin,
                        &SwornCfg::courageType, &SwornCfg::oneArg>{};
};

// One row per courage.
struct SwornSoulCourageCfg : Table<SwornSoulCourageCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinyin;
  std::string desc;
  std::string descPinyin;
  int32_t courageType = 0;
  static constexpr const char* Path = "cfg.SwornSoulCourageCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SwornSoulCourageCfg::id, &SwornSoulCourageCfg::name,
                        &SwornSoulCourageCfg::namePinyin, &SwornSoulCourageCfg::desc,
                        &SwornSoulCourageCfg::descPinyin, &SwornSoulCourageCfg::courageType>{};
};

// One row per courage and level.
struct SwornSoulCourageUpgradeCfg : Table<SwornSoulCourageUpgradeCfg> {
  int32_t id = 0;
  int32_t courageId = 0;
  int32_t level = 0;
  int32_t itemCfgId = 0;
  int32_t itemNum = 0;
  float addProp = 0;

  // The row of (courage, level): the first in file order, or nullptr (the level cannot be
  // reached).
  static const SwornSoulCourageUpgradeCfg* Find(int32_t courageId, int32_t level);

  static constexpr const char* Path = "cfg.SwornSoulCourageUpgradeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SwornSoulCourageUpgradeCfg::id, &SwornSoulCourageUpgradeCfg::courageId,
                        &SwornSoulCourageUpgradeCfg::level, &SwornSoulCourageUpgradeCfg::itemCfgId,
                        &SwornSoulCourageUpgradeCfg::itemNum,
                        &SwornSoulCourageUpgradeCfg::addProp>{};
};

// One row per kind of property that a sworn soul can roll.
struct SwornSoulRandomPropertyCfg : Table<SwornSoulRandomPropertyCfg> {
  int32_t id = 0;
  std::string propertyName;
  std::string propertyNamePinyin;
  bool isPercent = false;
  std::vector<int32_t> propertyTypes;
  int32_t modelType = 0;
  std::string scriptureWuxueId;
  int32_t effectType = 0;
  std::string effectTargetName;
  std::string effectTargetPinyin;
  std::string effectName;
  std::string effectPinyin;
  std::vector<SwornSoulPropMaxRate> maxRatePossibly;

  // The highest value a roll may reach: the largest maxRate among entries of possibility above
  // 0 (0 when there is none).
  static int32_t HighestRate(const SwornSoulRandomPropertyCfg& row);

  static constexpr const char* Path = "cfg.SwornSoulRandomPropertyCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &SwornSoulRandomPropertyCfg::id, &SwornSoulRandomPropertyCfg::propertyName,
      &SwornSoulRandomPropertyCfg::propertyNamePinyin, &SwornSoulRandomPropertyCfg::isPercent,
      &SwornSoulRandomPropertyCfg::propertyTypes, &SwornSoulRandomPropertyCfg::modelType,
      &SwornSoulRandomPropertyCfg::scriptureWuxueId, &SwornSoulRandomPropertyCfg::effectType,
      &SwornSoulRandomPropertyCfg::effectTargetName,
      &SwornSoulRandomPropertyCfg::effectTargetPinyin, &SwornSoulRandomPropertyCfg::effectName,
      &SwornSoulRandomPropertyCfg::effectPinyin, &SwornSoulRandomPropertyCfg::maxRatePossibly>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Social, CFG_EXTERN_TABLE)

}  // namespace cfg
