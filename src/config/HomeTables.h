// HomeTables
//
// The home: main room and room levels, production and stores, room designs and decorations, buddy
// events, rob costs, home constants and the escape minigame.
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

struct HomeResAmount {
  int32_t resType = 0;
  int32_t amount = 0;
  static constexpr auto fields =
      engine::FieldList<&HomeResAmount::resType, &HomeResAmount::amount>{};
};

struct EventResultPossible {
  int32_t resultId = 0;
  static constexpr auto fields = engine::FieldList<&EventResultPossible::resultId>{};
};

struct EventSelect {
  std::string content;
  std::string pinyin;
  std::vector<EventResultPossible> listRandomResult;
  static constexpr auto fields = engine::FieldList<&EventSelect::content, &EventSelect::pinyin,
                                                   &EventSelect::listRandomResult>{};
};

struct EventPossible {
  int32_t eventId = 0;
  std::string attachBuddy;
  static constexpr auto fields =
      engine::FieldList<&EventPossible::eventId, &EventPossible::attachBuddy>{};
};

// A single row of home constants (readers take the first row in file order).
struct HomeConstCfg : Table<HomeConstCfg> {
  int32_t id = 0;
  int32_t mainRoomMapCfgId = 0;
  std::vector<int32_t> listProduceDuration;
  int32_t maxRank = 0;
  int32_t trapItemCfgId = 0;
  int32_t trapItemShopId = 0;
  int32_t jailMapCfgId = 0;
  int32_t clearJailTimecostgold = 0;
  int32_t roomBuffRatio = 0;
  int32_t roomDebuffRatio = 0;
  int32_t buddyEventMaxNumber = 0;

  // The home constants: the first row in file order (nullptr, logged, when empty).
  static const HomeConstCfg* First();

  static constexpr const char* Path = "cfg.HomeConstCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&HomeConstCfg::id, &HomeConstCfg::mainRoomMapCfgId,
                        &HomeConstCfg::listProduceDuration, &HomeConstCfg::maxRank,
                        &HomeConstCfg::trapItemCfgId, &HomeConstCfg::trapItemShopId,
                        &HomeConstCfg::jailMapCfgId, &HomeConstCfg::clearJailTimecostgold,
                        &HomeConstCfg::roomBuffRatio, &HomeConstCfg::roomDebuffRatio,
                        &HomeConstCfg::buddyEventMaxNumber>{};
};

// One row per level of the main room, in ascending level; the last row in file order is the highest
// level.
struct MainRoomUpgradeCfg : Table<MainRoomUpgradeCfg> {
  int32_t level = 0;
  int32_t point = 0;
  std::vector<HomeResAmount> listCostResAmount;
  int32_t costTime = 0;
  int32_t costGold = 0;
  std::vector<int32_t> listOpenRoomCfgId;
  int32_t rewordWood = 0;
  int32_t rewordValuables = 0;
  int32_t rewordFood = 0;
  int32_t rewordAir = 0;

  // The next main-room level that opens a room: the first row in file order with a level above
  // `level` and a non-empty room list; 0 when there is none.
  static int32_t NextRoomOpeningLevel(int32_t level);
  // The gold that cuts a running upgrade short with `remainingSeconds` left:
  // remainingSeconds * costGold / costTime in 64 bits (the product first, so a rate below one
  // gold a second still costs), never less than 1; 1 when the row has no costTime.
  static int64_t CutShortGold(const MainRoomUpgradeCfg& row, int64_t remainingSeconds);

  static constexpr const char* Path = "cfg.MainRoomUpgradeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MainRoomUpgradeCfg::level, &MainRoomUpgradeCfg::point,
                        &MainRoomUpgradeCfg::listCostResAmount, &MainRoomUpgradeCfg::costTime,
                        &MainRoomUpgradeCfg::costGold, &MainRoomUpgradeCfg::listOpenRoomCfgId,
                        &MainRoomUpgradeCfg::rewordWood, &MainRoomUpgradeCfg::rewordValuables,
                        &MainRoomUpgradeCfg::rewordFood, &MainRoomUpgradeCfg::rewordAir>{};
};

// One row per room of the home.
struct RoomCfg : Table<RoomCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t roomType = 0;
  int32_t mapCfgId = 0;
  int32_t produceResType = 0;
  int32_t produceSpotCfgId = 0;
  std::string produceSpotName;
  std::string produceSpotPinyin;
  std::vector<int32_t> listSpotCfgId;
  static constexpr const char* Path = "cfg.RoomCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&RoomCfg::id, &RoomCfg::name, &RoomCfg::pinyin, &RoomCfg::roomType,
                        &RoomCfg::mapCfgId, &RoomCfg::produceResType, &RoomCfg::produceSpotCfgId,
                        &RoomCfg::produceSpotName, &RoomCfg::produceSpotPinyin,
                        &RoomCfg::listSpotCfgId>{};
};

// One row per kind of room and level.
struct RoomUpgradeCfg : Table<RoomUpgradeCfg> {
  int32_t id = 0;
  int32_t roomType = 0;
  int32_t level = 0;
  int32_t point = 0;
  std::vector<HomeResAmount> listCostResAmount;
  int32_t produceItemCfgId = 0;
  std::vector<int32_t> listCostItemAmount;
  int32_t produceResType = 0;
  std::vector<int32_t> listProduceResSpeedPerHour;
  int32_t storeAmount = 0;
  int32_t storeProtectAmount = 0;
  int32_t robbedCurRatioEachTime = 0;
  int32_t stolenRatioEachTime = 0;
  int32_t maxStolenTimes = 0;
  int32_t unlockDecoNum = 0;
  int32_t rewordWood = 0;
  int32_t rewordValuables = 0;
  int32_t rewordFood = 0;
  int32_t rewordAir = 0;

  // The row of (room kind, level); of two rows with the same pair the later one counts.
  static const RoomUpgradeCfg* Find(int32_t roomType, int32_t level);
  // The highest level present for a room kind (0 when it has no row).
  static int32_t MaxLevel(int32_t roomType);
  // The part of the room's store given in ten-thousandths (what a robbery takes, what the
  // store keeps from it): storeAmount * perTenThousand / 10000 in 64 bits.
  int64_t StoreShare(int32_t perTenThousand) const;
  // The yield of a production run of `seconds` at `speedPerHour`: seconds * speed / 3600.
  static int64_t ProductionYield(int64_t seconds, int32_t speedPerHour);

  static constexpr const char* Path = "cfg.RoomUpgradeCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &RoomUpgradeCfg::id, &RoomUpgradeCfg::roomType, &RoomUpgradeCfg::level,
      &RoomUpgradeCfg::point, &RoomUpgradeCfg::listCostResAmount, &RoomUpgradeCfg::produceItemCfgId,
      &RoomUpgradeCfg::listCostItemAmount, &RoomUpgradeCfg::produceResType,
      &RoomUpgradeCfg::listProduceResSpeedPerHour, &RoomUpgradeCfg::storeAmount,
      &RoomUpgradeCfg::storeProtectAmount, &RoomUpgradeCfg::robbedCurRatioEachTime,
      &RoomUpgradeCfg::stolenRatioEachTime, &RoomUpgradeCfg::maxStolenTimes,
      &RoomUpgradeCfg::unlockDecoNum, &RoomUpgradeCfg::rewordWood, &RoomUpgradeCfg::rewordValuables,
      &RoomUpgradeCfg::rewordFood, &RoomUpgradeCfg::rewordAir>{};
};

// One row per room design (the furnishing put into a room; the player owns design instances).
struct RoomDesignCfg : Table<RoomDesignCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t roomType = 0;
  int32_t roomQuality = 0;
  int32_t point = 0;
  int32_t recycleValue = 0;
  std::vector<int32_t> listPosNumProb;
  std::vector<int32_t> listDecoGroupCfgId;
  int32_t sellsilver = 0;
  static constexpr const char* Path = "cfg.RoomDesignCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&RoomDesignCfg::id, &RoomDesignCfg::name, &RoomDesignCfg::pinyin,
                        &RoomDesignCfg::roomType, &RoomDesignCfg::roomQuality,
                        &RoomDesignCfg::point, &RoomDesignCfg::recycleValue,
                        &RoomDesignCfg::listPosNumProb, &RoomDesignCfg::listDecoGroupCfgId,
                        &RoomDesignCfg::sellsilver>{};
};

// One row per decoration.
struct DecoCfg : Table<DecoCfg> {
  int32_t id = 0;
  int32_t type = 0;
  std::string name;
  int32_t quality = 0;
  std::vector<SpotAudio> listAudio;
  static constexpr const char* Path = "cfg.DecoCfg.oc";
  static constexpr auto fields = engine::FieldList<&DecoCfg::id, &DecoCfg::type, &DecoCfg::name,
                                                   &DecoCfg::quality, &DecoCfg::listAudio>{};
};

// One row per kind of decoration, quality and level.
struct DecoUpgradeCfg : Table<DecoUpgradeCfg> {
  int32_t id = 0;
  int32_t decoType = 0;
  int32_t decoQuality = 0;
  int32_t level = 0;
  int32_t point = 0;
  std::vector<HomeResAmount> listCostResAmount;

  // The row of (kind, quality, level); of two rows with the same triple the later one counts.
  static const DecoUpgradeCfg* Find(int32_t decoType, int32_t decoQuality, int32_t level);
  // The highest level present for a kind and quality (0 when there is none).
  static int32_t MaxLevel(int32_t decoType, int32_t decoQuality);

  static constexpr const char* Path = "cfg.DecoUpgradeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DecoUpgradeCfg::id, &DecoUpgradeCfg::decoType,
                        &DecoUpgradeCfg::decoQuality, &DecoUpgradeCfg::level,
                        &DecoUpgradeCfg::point, &DecoUpgradeCfg::listCostResAmount>{};
};

// One row per decoration and level that strengthens buddies.
struct DecoGainUpgradeCfg : Table<DecoGainUpgradeCfg> {
  int32_t id = 0;
  int32_t decoCfgId = 0;
  int32_t level = 0;
  std::string buddyCfgIdString;
  int32_t buddyPropType = 0;
  int32_t buddyPropValue = 0;
  std::string buddyPropTypeForclient;

  // The row of (decoration, level): the first in file order; a later row of the same pair is
  // logged once per load and ignored.
  static const DecoGainUpgradeCfg* Find(int32_t decoCfgId, int32_t level);

  static constexpr const char* Path = "cfg.DecoGainUpgradeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DecoGainUpgradeCfg::id, &DecoGainUpgradeCfg::decoCfgId,
                        &DecoGainUpgradeCfg::level, &DecoGainUpgradeCfg::buddyCfgIdString,
                        &DecoGainUpgradeCfg::buddyPropType, &DecoGainUpgradeCfg::buddyPropValue,
                        &DecoGainUpgradeCfg::buddyPropTypeForclient>{};
};

// One row per decoration and level that raises the drops of an activity.
struct DecoExtraDropCfg : Table<DecoExtraDropCfg> {
  int32_t id = 0;
  int32_t decoCfgId = 0;
  int32_t level = 0;
  int32_t extraDropType = 0;
  bool effectRoleExp = false;
  bool effectBuddyExp = false;
  bool effectVigour = false;
  bool effectMerit = false;
  bool effectSilver = false;
  bool effectCopper = false;
  int32_t prob = 0;
  int32_t multi = 0;
  static constexpr const char* Path = "cfg.DecoExtraDropCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DecoExtraDropCfg::id, &DecoExtraDropCfg::decoCfgId,
                        &DecoExtraDropCfg::level, &DecoExtraDropCfg::extraDropType,
                        &DecoExtraDropCfg::effectRoleExp, &DecoExtraDropCfg::effectBuddyExp,
                        &DecoExtraDropCfg::effectVigour, &DecoExtraDropCfg::effectMerit,
                        &DecoExtraDropCfg::effectSilver, &DecoExtraDropCfg::effectCopper,
                        &DecoExtraDropCfg::prob, &DecoExtraDropCfg::multi>{};
};

// One row per buddy event that can happen in a room.
struct DecoEvent : Table<DecoEvent> {
  int32_t id = 0;
  std::string content;
  std::string pinyin;
  std::vector<EventSelect> allSelect;
  static constexpr const char* Path = "cfg.DecoEvent.oc";
  static constexpr auto fields = engine::FieldList<&DecoEvent::id, &DecoEvent::content,
                                                   &DecoEvent::pinyin, &DecoEvent::allSelect>{};
};

// One row per result of a buddy event.
struct DecoEventResult : Table<DecoEventResult> {
  int32_t id = 0;
  std::string content;
  std::string pinyin;
  int32_t dropId = 0;
  bool isBattle = false;
  int32_t battleId = 0;
  int32_t winReward = 0;
  int32_t loseReward = 0;
  static constexpr const char* Path = "cfg.DecoEventResult.oc";
  static constexpr auto fields =
      engine::FieldList<&DecoEventResult::id, &DecoEventResult::content, &DecoEventResult::pinyin,
                        &DecoEventResult::dropId, &DecoEventResult::isBattle,
                        &DecoEventResult::battleId, &DecoEventResult::winReward,
                        &DecoEventResult::loseReward>{};
};

// One row per set of events that can happen.
struct DecoRandomEvent : Table<DecoRandomEvent> {
  int32_t id = 0;
  std::string name;
  std::vector<EventPossible> listRandomEvent;
  static constexpr const char* Path = "cfg.DecoRandomEvent.oc";
  static constexpr auto fields = engine::FieldList<&DecoRandomEvent::id, &DecoRandomEvent::name,
                                                   &DecoRandomEvent::listRandomEvent>{};
};

// One row per total room level of a rival home.
struct HomeRobCostResNumber : Table<HomeRobCostResNumber> {
  int32_t level = 0;
  std::vector<HomeResAmount> listRobCostResAmount;
  static constexpr const char* Path = "cfg.HomeRobCostResNumber.oc";
  static constexpr auto fields = engine::FieldList<&HomeRobCostResNumber::level,
                                                   &HomeRobCostResNumber::listRobCostResAmount>{};
};

// One row per resource item.
struct HomeResItemNumber : Table<HomeResItemNumber> {
  int32_t id = 0;
  int32_t resNumber = 0;
  static constexpr const char* Path = "cfg.HomeResItemNumber.oc";
  static constexpr auto fields =
      engine::FieldList<&HomeResItemNumber::id, &HomeResItemNumber::resNumber>{};
};

// A single row of constants of the escape minigame played in the home, in which the player taps to
// run from a chaser past barriers (readers take the first row in file order).
struct HomegameConstCfg : Table<HomegameConstCfg> {
  int32_t id = 0;
  int32_t mapId = 0;
  int32_t unitDistance = 0;
  float clickSpeedUp = 0;
  float chaseSpeed = 0;
  int32_t chaseAudio = 0;
  float rolemaxSpeed = 0;
  int32_t roleoffsetdis = 0;
  int32_t clickScreenAudio = 0;
  int32_t updownBlockOffsetdis = 0;
  int32_t upBlockAudio = 0;
  int32_t eludeUpBlockTime = 0;
  int32_t eludeUpBlockAudio = 0;
  int32_t upBlockHitAudio = 0;
  int32_t downBlockAudio = 0;
  int32_t eludeDownBlockTime = 0;
  int32_t eludeDownBlockAudio = 0;
  int32_t downBlockHitAudio = 0;
  int32_t holdAudio = 0;
  int32_t endAudio = 0;
  int32_t successAudio = 0;
  int32_t loseAudio = 0;

  // The escape-minigame constants: the first row in file order (nullptr, logged, when empty).
  static const HomegameConstCfg* First();

  static constexpr const char* Path = "cfg.HomegameConstCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &HomegameConstCfg::id, &HomegameConstCfg::mapId, &HomegameConstCfg::unitDistance,
      &HomegameConstCfg::clickSpeedUp, &HomegameConstCfg::chaseSpeed, &HomegameConstCfg::chaseAudio,
      &HomegameConstCfg::rolemaxSpeed, &HomegameConstCfg::roleoffsetdis,
      &HomegameConstCfg::clickScreenAudio, &HomegameConstCfg::updownBlockOffsetdis,
      &HomegameConstCfg::upBlockAudio, &HomegameConstCfg::eludeUpBlockTime,
      &HomegameConstCfg::eludeUpBlockAudio, &HomegameConstCfg::upBlockHitAudio,
      &HomegameConstCfg::downBlockAudio, &HomegameConstCfg::eludeDownBlockTime,
      &HomegameConstCfg::eludeDownBlockAudio, &HomegameConstCfg::downBlockHitAudio,
      &HomegameConstCfg::holdAudio, &HomegameConstCfg::endAudio, &HomegameConstCfg::successAudio,
      &HomegameConstCfg::loseAudio>{};
};

// One row per task that an item starts when used (ItemCfg randomTaskCfgId).
struct RandomTaskCfg : Table<RandomTaskCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  bool canTeam = false;
  static constexpr const char* Path = "cfg.RandomTaskCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&RandomTaskCfg::id, &RandomTaskCfg::name, &RandomTaskCfg::pinyin,
                        &RandomTaskCfg::canTeam>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Home, CFG_EXTERN_TABLE)

}  // namespace cfg
