// PvpTables
//
// Ranked player-versus-player modes: the team contest, the ladder and its computer opponents, the
// camp siege and its exchange items, and the ranked arena with tiers, time-limited tasks and
// faction point rewards.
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

// One count threshold with its reward.
struct TimesReward {
  int32_t times = 0;
  int32_t dropMainCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&TimesReward::times, &TimesReward::dropMainCfgId>{};
};

// A band of ladder places.
struct LadderRange {
  int32_t up = 0;
  int32_t down = 0;
  static constexpr auto fields = engine::FieldList<&LadderRange::up, &LadderRange::down>{};
};

// One row per team-contest setting.
struct ContestCfg : Table<ContestCfg> {
  int32_t id = 0;
  int32_t recordNum = 0;
  int32_t numPerPage = 0;
  int32_t seasonWeeks = 0;
  std::vector<TimesReward> listJoinTimesReward;
  std::vector<TimesReward> listWinTimesReward;
  std::vector<RankReward> listRankReward;

  // The first threshold in list order that `count` has not reached (times above count), or
  // nullptr when every threshold is reached.
  static const TimesReward* NextThreshold(const std::vector<TimesReward>& thresholds,
                                          int32_t count);

  static constexpr const char* Path = "cfg.ContestCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ContestCfg::id, &ContestCfg::recordNum, &ContestCfg::numPerPage,
                        &ContestCfg::seasonWeeks, &ContestCfg::listJoinTimesReward,
                        &ContestCfg::listWinTimesReward, &ContestCfg::listRankReward>{};
};

// One row per item of the camp siege that points buy.
struct PointExchangeCfg : Table<PointExchangeCfg> {
  int32_t id = 0;
  std::string name;
  std::string namepinyin;
  std::string desc;
  std::string descpinyin;
  int32_t costPoint = 0;
  int32_t type = 0;
  int32_t addhpper = 0;
  int32_t addhp = 0;
  int32_t addphyatkper = 0;
  int32_t addphyatk = 0;
  int32_t addphdefper = 0;
  int32_t addphdef = 0;
  int32_t addmagatkper = 0;
  int32_t addmagatk = 0;
  int32_t addmagdefper = 0;
  int32_t addmagdef = 0;
  int32_t addxuanatkper = 0;
  int32_t addxuanatk = 0;
  int32_t addxuandefper = 0;
  int32_t addxuandef = 0;
  int32_t maintaindurability = 0;
  int32_t destorydurability = 0;

  // Whether the item is offered in the exchange list (costPoint above 0).
  static bool Offered(const PointExchangeCfg& item);
  struct Held {
    const PointExchangeCfg* item = nullptr;
    int32_t count = 0;
  };
  struct Props {
    int64_t hp = 0;
    int64_t phyatk = 0;
    int64_t phdef = 0;
    int64_t magatk = 0;
    int64_t magdef = 0;
    int64_t xuanatk = 0;
    int64_t xuandef = 0;
  };
  // The siege's property summary: each base property times (1 + sum of count * per-ten-thousand
  // field / 10000), truncated, plus the sum of count * flat field.
  static Props Summary(const Props& base, const std::vector<Held>& held);

  static constexpr const char* Path = "cfg.PointExchangeCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &PointExchangeCfg::id, &PointExchangeCfg::name, &PointExchangeCfg::namepinyin,
      &PointExchangeCfg::desc, &PointExchangeCfg::descpinyin, &PointExchangeCfg::costPoint,
      &PointExchangeCfg::type, &PointExchangeCfg::addhpper, &PointExchangeCfg::addhp,
      &PointExchangeCfg::addphyatkper, &PointExchangeCfg::addphyatk, &PointExchangeCfg::addphdefper,
      &PointExchangeCfg::addphdef, &PointExchangeCfg::addmagatkper, &PointExchangeCfg::addmagatk,
      &PointExchangeCfg::addmagdefper, &PointExchangeCfg::addmagdef,
      &PointExchangeCfg::addxuanatkper, &PointExchangeCfg::addxuanatk,
      &PointExchangeCfg::addxuandefper, &PointExchangeCfg::addxuandef,
      &PointExchangeCfg::maintaindurability, &PointExchangeCfg::destorydurability>{};
};

// One row per band of the ranked arena's faction point ranking.
struct FactionPointRawardCfg : Table<FactionPointRawardCfg> {
  int32_t id = 0;
  int32_t minRank = 0;
  int32_t maxRank = 0;
  int32_t rewardId = 0;
  static constexpr const char* Path = "cfg.FactionPointRawardCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&FactionPointRawardCfg::id, &FactionPointRawardCfg::minRank,
                        &FactionPointRawardCfg::maxRank, &FactionPointRawardCfg::rewardId>{};
};

// One row per computer opponent of the ladder.
struct LadderAi : Table<LadderAi> {
  int32_t id = 0;
  LadderRange range;
  std::vector<int32_t> battleIds;
  std::string name;
  std::string namePinyin;
  int32_t level = 0;
  std::vector<int32_t> listCombat;
  static constexpr const char* Path = "cfg.LadderAi.oc";
  static constexpr auto fields =
      engine::FieldList<&LadderAi::id, &LadderAi::range, &LadderAi::battleIds, &LadderAi::name,
                        &LadderAi::namePinyin, &LadderAi::level, &LadderAi::listCombat>{};
};

// One row per band of ladder places.
struct LadderReward : Table<LadderReward> {
  int32_t id = 0;
  LadderRange range;
  int32_t reward = 0;

  // The ladder reward of a place: the first row in file order whose range (up..down) holds it.
  static const LadderReward* ForPlace(int32_t place);

  static constexpr const char* Path = "cfg.LadderReward.oc";
  static constexpr auto fields =
      engine::FieldList<&LadderReward::id, &LadderReward::range, &LadderReward::reward>{};
};

// Holds the camp siege's settings.
struct AttackContestCfg : Table<AttackContestCfg> {
  int32_t id = 0;
  int32_t itemId = 0;
  int32_t challengeItemId = 0;
  int32_t Amapid = 0;
  int32_t Bmapid = 0;
  int32_t resourcemapid = 0;
  int32_t ASpotCfgId = 0;
  int32_t BSpotCfgId = 0;
  int32_t waitTime = 0;
  int32_t tipTime1 = 0;
  int32_t tipTime2 = 0;
  int32_t durability = 0;
  int32_t detoryTime = 0;
  int32_t maintainTime = 0;
  int32_t surrenderTime = 0;
  int32_t winDropMainCfgId = 0;
  int32_t dogfallDropMainCfgId = 0;
  int32_t loseDropMainCfgId = 0;
  int32_t pointDropMainCfgId1 = 0;
  int32_t pointDropMainCfgId2 = 0;
  int32_t pointDropMainCfgId3 = 0;
  int32_t pointDropMainCfgId4 = 0;
  int32_t pointDropMainCfgId5 = 0;
  int32_t pointDropMainCfgId6 = 0;
  int32_t winAudio = 0;
  int32_t dogfallAudio = 0;
  int32_t loseAudio = 0;
  int32_t invadeAudio = 0;
  int32_t destoryAudio = 0;
  int32_t maintainAudio = 0;
  int32_t resurgenceAudio = 0;
  int32_t buffItemAudio = 0;
  int32_t destoryItemAudio = 0;
  int32_t maintainItemAudio = 0;
  int32_t challengeItemAudio = 0;
  int32_t startAudio = 0;
  int32_t matchAudio = 0;

  // The siege settings: the first row in file order (nullptr, logged, when empty).
  static const AttackContestCfg* First();

  static constexpr const char* Path = "cfg.AttackContestCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &AttackContestCfg::id, &AttackContestCfg::itemId, &AttackContestCfg::challengeItemId,
      &AttackContestCfg::Amapid, &AttackContestCfg::Bmapid, &AttackContestCfg::resourcemapid,
      &AttackContestCfg::ASpotCfgId, &AttackContestCfg::BSpotCfgId, &AttackContestCfg::waitTime,
      &AttackContestCfg::tipTime1, &AttackContestCfg::tipTime2, &AttackContestCfg::durability,
      &AttackContestCfg::detoryTime, &AttackContestCfg::maintainTime,
      &AttackContestCfg::surrenderTime, &AttackContestCfg::winDropMainCfgId,
      &AttackContestCfg::dogfallDropMainCfgId, &AttackContestCfg::loseDropMainCfgId,
      &AttackContestCfg::pointDropMainCfgId1, &AttackContestCfg::pointDropMainCfgId2,
      &AttackContestCfg::pointDropMainCfgId3, &AttackContestCfg::pointDropMainCfgId4,
      &AttackContestCfg::pointDropMainCfgId5, &AttackContestCfg::pointDropMainCfgId6,
      &AttackContestCfg::winAudio, &AttackContestCfg::dogfallAudio, &AttackContestCfg::loseAudio,
      &AttackContestCfg::invadeAudio, &AttackContestCfg::destoryAudio,
      &AttackContestCfg::maintainAudio, &AttackContestCfg::resurgenceAudio,
      &AttackContestCfg::buffItemAudio, &AttackContestCfg::destoryItemAudio,
      &AttackContestCfg::maintainItemAudio, &AttackContestCfg::challengeItemAudio,
      &AttackContestCfg::startAudio, &AttackContestCfg::matchAudio>{};
};

// One row per resource of the siege's resource map.
struct AttackResourceCfg : Table<AttackResourceCfg> {
  int32_t id = 0;
  int32_t gainItem = 0;
  static constexpr const char* Path = "cfg.AttackResourceCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&AttackResourceCfg::id, &AttackResourceCfg::gainItem>{};
};

// Holds the ranked arena's settings.
struct BloodyCfg : Table<BloodyCfg> {
  int32_t id = 0;
  int32_t mapCfgId = 0;
  int32_t numPerPage = 0;
  int32_t matchDuration = 0;
  int32_t recordNum = 0;

  // The arena panel's settings: the first row in file order (nullptr, logged, when empty).
  static const BloodyCfg* First();

  static constexpr const char* Path = "cfg.BloodyCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&BloodyCfg::id, &BloodyCfg::mapCfgId, &BloodyCfg::numPerPage,
                        &BloodyCfg::matchDuration, &BloodyCfg::recordNum>{};
};

// One row per arena tier.
struct BloodyDuanweiCfg : Table<BloodyDuanweiCfg> {
  int32_t id = 0;
  std::string duanweiName;
  std::string duanweiNamePinyin;
  int32_t bigrank = 0;

  // The tier name: the pinyin column when the spoken form is asked for, the shown text otherwise.
  static const std::string& TierName(const BloodyDuanweiCfg& tier, bool spoken);

  static constexpr const char* Path = "cfg.BloodyDuanweiCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&BloodyDuanweiCfg::id, &BloodyDuanweiCfg::duanweiName,
                        &BloodyDuanweiCfg::duanweiNamePinyin, &BloodyDuanweiCfg::bigrank>{};
};

// One row per time-limited task of the arena.
struct BloodyXianShiTaskCfg : Table<BloodyXianShiTaskCfg> {
  int32_t id = 0;
  std::string bloodytaskname;
  std::string bloodytasknamepinyin;
  int32_t num = 0;
  int32_t dropid = 0;
  static constexpr const char* Path = "cfg.BloodyXianShiTaskCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&BloodyXianShiTaskCfg::id, &BloodyXianShiTaskCfg::bloodytaskname,
                        &BloodyXianShiTaskCfg::bloodytasknamepinyin, &BloodyXianShiTaskCfg::num,
                        &BloodyXianShiTaskCfg::dropid>{};
};

// One row per band of the arena ranking within one major tier.
struct BloodyRankReward : Table<BloodyRankReward> {
  int32_t id = 0;
  int32_t bigrank = 0;
  int32_t rankmin = 0;
  int32_t rankmax = 0;
  int32_t dropid = 0;
  static constexpr const char* Path = "cfg.BloodyRankReward.oc";
  static constexpr auto fields =
      engine::FieldList<&BloodyRankReward::id, &BloodyRankReward::bigrank,
                        &BloodyRankReward::rankmin, &BloodyRankReward::rankmax,
                        &BloodyRankReward::dropid>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Pvp, CFG_EXTERN_TABLE)

}  // namespace cfg
