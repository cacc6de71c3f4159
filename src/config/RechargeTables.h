// RechargeTables
//
// Recharge products, the first-recharge gift, privilege and month cards, single, daily, staged and
// permanent recharge events, funds, accumulated spending, sign-in, online-time and recommendation
// rewards, gift-grade names and ranking activities.
//
// Each table is a plain row struct read field by field in declaration order; the key is the
// first field. Lookups beyond the key are static functions of the table they read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/Records.h"
#include "config/Table.h"
#include "config/TableList.h"
#include "engine/Fields.h"

namespace cfg {

struct Rebates {
  int32_t rechargeCfgId = 0;
  int32_t rebate = 0;
  static constexpr auto fields = engine::FieldList<&Rebates::rechargeCfgId, &Rebates::rebate>{};
};

struct TotalRecharge {
  int32_t rechargeNumber = 0;
  int32_t dropId = 0;
  static constexpr auto fields =
      engine::FieldList<&TotalRecharge::rechargeNumber, &TotalRecharge::dropId>{};
};

struct DayRecharge {
  int32_t day = 0;
  std::vector<TotalRecharge> reward;
  static constexpr auto fields = engine::FieldList<&DayRecharge::day, &DayRecharge::reward>{};
};

struct TotalRechargeAndOpen {
  int32_t rechargeNumber = 0;
  int32_t dropId = 0;
  int32_t openShopType = 0;
  static constexpr auto fields =
      engine::FieldList<&TotalRechargeAndOpen::rechargeNumber, &TotalRechargeAndOpen::dropId,
                        &TotalRechargeAndOpen::openShopType>{};
};

struct FundCondition {
  int32_t needLevel = 0;
  int32_t needCombat = 0;
  int32_t dropId = 0;
  static constexpr auto fields =
      engine::FieldList<&FundCondition::needLevel, &FundCondition::needCombat,
                        &FundCondition::dropId>{};
};

struct AccCost {
  int32_t costNum = 0;
  int32_t dropMainCfgId = 0;
  static constexpr auto fields = engine::FieldList<&AccCost::costNum, &AccCost::dropMainCfgId>{};
};

struct OnlineTimeTask {
  int32_t onlineTime = 0;
  int32_t dropId = 0;
  static constexpr auto fields =
      engine::FieldList<&OnlineTimeTask::onlineTime, &OnlineTimeTask::dropId>{};
};

struct RecommendReward {
  int32_t recommendNum = 0;
  int32_t dropMainCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&RecommendReward::recommendNum, &RecommendReward::dropMainCfgId>{};
};

struct GiftBagName {
  std::string hanzi;
  std::string pinyin;
  static constexpr auto fields = engine::FieldList<&GiftBagName::hanzi, &GiftBagName::pinyin>{};
};

// One row per recharge product of the store.
struct RechargeCfg : Table<RechargeCfg> {
  int32_t id = 0;
  int32_t rmb = 0;
  int32_t iosRmb = 0;
  int32_t goldOrDiamond = 0;
  int32_t type = 0;
  std::string name;
  std::string namePinYin;
  std::string currency;

  // An amount in hundredths as spoken: whole units ("68"), or with fractions where the menu
  // speaks them ("6.5").
  static std::string SpokenAmount(int64_t hundredths, bool withFraction);

  static constexpr const char* Path = "cfg.RechargeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&RechargeCfg::id, &RechargeCfg::rmb, &RechargeCfg::iosRmb,
                        &RechargeCfg::goldOrDiamond, &RechargeCfg::type, &RechargeCfg::name,
                        &RechargeCfg::namePinYin, &RechargeCfg::currency>{};
};

// A single row for the first-recharge gift (readers take the first row in file order).
struct FirstRechargeCfg : Table<FirstRechargeCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinYin;
  int32_t dropId = 0;

  // The first-recharge gift: the first row in file order (nullptr, logged, when empty).
  static const FirstRechargeCfg* First();

  static constexpr const char* Path = "cfg.FirstRechargeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&FirstRechargeCfg::id, &FirstRechargeCfg::name,
                        &FirstRechargeCfg::namePinYin, &FirstRechargeCfg::dropId>{};
};

// One row per privilege card.
struct PrivilegeRebateCfg : Table<PrivilegeRebateCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinYin;
  int32_t rechargeCfgId = 0;
  int32_t openDay = 0;
  int32_t atkAddition = 0;
  int32_t hpAddition = 0;
  int32_t phyDefAddition = 0;
  int32_t magDefAddition = 0;
  std::vector<Rebates> rechargeRebate;
  int32_t extraLadderTimes = 0;
  int32_t extraTavernOfCopperTimes = 0;
  int32_t extraTavernOfSilverTimes = 0;
  int32_t extraBloodyTimes = 0;
  int32_t extraGrabTimes = 0;
  int32_t extraBuddyWishTimes = 0;
  static constexpr const char* Path = "cfg.PrivilegeRebateCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &PrivilegeRebateCfg::id, &PrivilegeRebateCfg::name, &PrivilegeRebateCfg::namePinYin,
      &PrivilegeRebateCfg::rechargeCfgId, &PrivilegeRebateCfg::openDay,
      &PrivilegeRebateCfg::atkAddition, &PrivilegeRebateCfg::hpAddition,
      &PrivilegeRebateCfg::phyDefAddition, &PrivilegeRebateCfg::magDefAddition,
      &PrivilegeRebateCfg::rechargeRebate, &PrivilegeRebateCfg::extraLadderTimes,
      &PrivilegeRebateCfg::extraTavernOfCopperTimes, &PrivilegeRebateCfg::extraTavernOfSilverTimes,
      &PrivilegeRebateCfg::extraBloodyTimes, &PrivilegeRebateCfg::extraGrabTimes,
      &PrivilegeRebateCfg::extraBuddyWishTimes>{};
};

// One row per month card, in ascending id from the lowest card to the highest.
struct MonthCardCfg : Table<MonthCardCfg> {
  int32_t id = 0;
  int32_t rechargeCfgId = 0;
  int32_t days = 0;
  int32_t atOnceDropMainCfgId = 0;
  int32_t dailyDropMainCfgId = 0;
  static constexpr const char* Path = "cfg.MonthCardCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MonthCardCfg::id, &MonthCardCfg::rechargeCfgId, &MonthCardCfg::days,
                        &MonthCardCfg::atOnceDropMainCfgId, &MonthCardCfg::dailyDropMainCfgId>{};
};

// One row per single-recharge offer (a reward for each recharge of one product during the offer;
// the server names the offer, its product, its times and the times already used).
struct SingleRechargeCfg : Table<SingleRechargeCfg> {
  int32_t id = 0;
  int32_t dropMainCfgId = 0;
  int32_t rechargeNum = 0;
  static constexpr const char* Path = "cfg.SingleRechargeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SingleRechargeCfg::id, &SingleRechargeCfg::dropMainCfgId,
                        &SingleRechargeCfg::rechargeNum>{};
};

// One row per bonus offer on a product (the server sends the products on offer with this id and the
// offer's start and end times).
struct TwoForOneCfg : Table<TwoForOneCfg> {
  int32_t id = 0;
  int32_t percent = 0;
  static constexpr const char* Path = "cfg.TwoForOneCfg.oc";
  static constexpr auto fields = engine::FieldList<&TwoForOneCfg::id, &TwoForOneCfg::percent>{};
};

// One row per daily recharge event (rewards for the amount recharged on the current day of the
// event).
struct EverydayRechargeCfg : Table<EverydayRechargeCfg> {
  int32_t activityId = 0;
  int32_t nameCfgId = 0;
  std::vector<DayRecharge> whichDay;
  std::string desc;
  std::string descPinYin;

  // The grade at `grade` of a day's list, or nullptr when the list is shorter or the grade
  // carries no reward (threshold -1): such a claim is refused.
  static const TotalRecharge* Grade(const DayRecharge& day, int32_t grade);
  // The grades listed for a day: (position, grade) of those with a reward.
  static std::vector<std::pair<int32_t, const TotalRecharge*>> ListedGrades(const DayRecharge& day);

  static constexpr const char* Path = "cfg.EverydayRechargeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&EverydayRechargeCfg::activityId, &EverydayRechargeCfg::nameCfgId,
                        &EverydayRechargeCfg::whichDay, &EverydayRechargeCfg::desc,
                        &EverydayRechargeCfg::descPinYin>{};
};

// One row per staged or permanent recharge event (rewards for the total recharged).
struct AccumulateRechargeCfg : Table<AccumulateRechargeCfg> {
  int32_t activityId = 0;
  std::string name;
  std::string namePinYin;
  int32_t nameCfgId = 0;
  std::vector<TotalRechargeAndOpen> whichGrade;
  std::string desc;
  std::string descPinYin;

  // The grade at `grade`, or nullptr when out of the list or without reward (threshold -1).
  static const TotalRechargeAndOpen* Grade(const AccumulateRechargeCfg& event, int32_t grade);
  // The grades listed: (position, grade) of those with a reward.
  static std::vector<std::pair<int32_t, const TotalRechargeAndOpen*>> ListedGrades(
      const AccumulateRechargeCfg& event);

  static constexpr const char* Path = "cfg.AccumulateRechargeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&AccumulateRechargeCfg::activityId, &AccumulateRechargeCfg::name,
                        &AccumulateRechargeCfg::namePinYin, &AccumulateRechargeCfg::nameCfgId,
                        &AccumulateRechargeCfg::whichGrade, &AccumulateRechargeCfg::desc,
                        &AccumulateRechargeCfg::descPinYin>{};
};

// One row per fund (bought once with gold, then paying rewards at level and combat thresholds).
struct FundCfg : Table<FundCfg> {
  int32_t activityId = 0;
  int32_t buyPrice = 0;
  std::vector<FundCondition> whichGrade;
  std::string desc;
  std::string descPinYin;

  // The grade at `grade`, or nullptr when out of the list or without reward (needLevel -1).
  static const FundCondition* Grade(const FundCfg& fund, int32_t grade);
  // The grades listed: (position, grade) of those with a reward.
  static std::vector<std::pair<int32_t, const FundCondition*>> ListedGrades(const FundCfg& fund);

  static constexpr const char* Path = "cfg.FundCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&FundCfg::activityId, &FundCfg::buyPrice, &FundCfg::whichGrade,
                        &FundCfg::desc, &FundCfg::descPinYin>{};
};

// One row per accumulated-spending event (rewards for the total spent or used up during the event).
struct AccCostCfg : Table<AccCostCfg> {
  int32_t id = 0;
  int32_t type = 0;
  std::vector<int32_t> itemCfgId;
  std::vector<AccCost> accCostList;

  // What is still missing for a grade with `total` so far: costNum - total, never below 0.
  static int64_t Missing(const AccCost& grade, int64_t total);

  static constexpr const char* Path = "cfg.AccCostCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&AccCostCfg::id, &AccCostCfg::type, &AccCostCfg::itemCfgId,
                        &AccCostCfg::accCostList>{};
};

// One row per sign-in cycle.
struct EveryDaySignCfg : Table<EveryDaySignCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinYin;
  std::string info;
  std::string infoPinYin;
  int32_t replenishGold = 0;
  int32_t fullRewardId = 0;
  std::vector<int32_t> dropIds;
  static constexpr const char* Path = "cfg.EveryDaySignCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&EveryDaySignCfg::id, &EveryDaySignCfg::name, &EveryDaySignCfg::namePinYin,
                        &EveryDaySignCfg::info, &EveryDaySignCfg::infoPinYin,
                        &EveryDaySignCfg::replenishGold, &EveryDaySignCfg::fullRewardId,
                        &EveryDaySignCfg::dropIds>{};
};

// One row per daily login notice.
struct EveryDayLoginCfg : Table<EveryDayLoginCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinYin;
  std::string title;
  std::string titlePinYin;
  std::string content;
  std::string contentPinYin;
  static constexpr const char* Path = "cfg.EveryDayLoginCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&EveryDayLoginCfg::id, &EveryDayLoginCfg::name,
                        &EveryDayLoginCfg::namePinYin, &EveryDayLoginCfg::title,
                        &EveryDayLoginCfg::titlePinYin, &EveryDayLoginCfg::content,
                        &EveryDayLoginCfg::contentPinYin>{};
};

// One row per set of online-time rewards.
struct TimeTaskCfg : Table<TimeTaskCfg> {
  int32_t id = 0;
  std::string name;
  std::string namePinYin;
  std::string info;
  std::string infoPinYin;
  std::vector<OnlineTimeTask> tasks;
  static constexpr const char* Path = "cfg.TimeTaskCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TimeTaskCfg::id, &TimeTaskCfg::name, &TimeTaskCfg::namePinYin,
                        &TimeTaskCfg::info, &TimeTaskCfg::infoPinYin, &TimeTaskCfg::tasks>{};
};

// One row per recommendation scheme (players name a recommender; the recommender earns rewards as
// recommended players reach a level).
struct RecommendCfg : Table<RecommendCfg> {
  int32_t id = 0;
  int32_t levelLimit = 0;
  int32_t qualifiedLevel = 0;
  int32_t dropMainCfgId = 0;
  std::vector<RecommendReward> listReward;
  static constexpr const char* Path = "cfg.RecommendCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&RecommendCfg::id, &RecommendCfg::levelLimit, &RecommendCfg::qualifiedLevel,
                        &RecommendCfg::dropMainCfgId, &RecommendCfg::listReward>{};
};

// One row per list of names.
struct GiftBagNameCfg : Table<GiftBagNameCfg> {
  int32_t id = 0;
  std::string desc;
  std::vector<GiftBagName> nameList;
  static constexpr const char* Path = "cfg.GiftBagNameCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&GiftBagNameCfg::id, &GiftBagNameCfg::desc, &GiftBagNameCfg::nameList>{};
};

// One row per activity that the activity notice can announce (the server answers a check with the
// ids of the running activities; each becomes an entry numbered from 1).
struct ActivityNoticeCfg : Table<ActivityNoticeCfg> {
  int32_t id = 0;
  std::string activityname;
  std::string activitynamepinyin;
  std::string activitydec;
  std::string activitydecpinyin;
  static constexpr const char* Path = "cfg.ActivityNoticeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ActivityNoticeCfg::id, &ActivityNoticeCfg::activityname,
                        &ActivityNoticeCfg::activitynamepinyin, &ActivityNoticeCfg::activitydec,
                        &ActivityNoticeCfg::activitydecpinyin>{};
};

// One row per ranking activity.
struct ActivityRankCfg : Table<ActivityRankCfg> {
  int32_t id = 0;
  int32_t itemId = 0;
  int64_t startTime = 0;
  int64_t endTime = 0;
  int32_t showNum = 0;
  bool crossServer = false;
  int32_t type = 0;
  std::string activityName;
  std::string activityNamePinyin;
  std::string rankName;
  std::string rankNamePinyin;
  int32_t mailRewardTitleId = 0;
  int32_t mailRewardContentId = 0;

  // Whether the ranking activity offers a reward entry (rankName is not "NULL").
  static bool HasRewardEntry(const ActivityRankCfg& row);

  static constexpr const char* Path = "cfg.ActivityRankCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &ActivityRankCfg::id, &ActivityRankCfg::itemId, &ActivityRankCfg::startTime,
      &ActivityRankCfg::endTime, &ActivityRankCfg::showNum, &ActivityRankCfg::crossServer,
      &ActivityRankCfg::type, &ActivityRankCfg::activityName, &ActivityRankCfg::activityNamePinyin,
      &ActivityRankCfg::rankName, &ActivityRankCfg::rankNamePinyin,
      &ActivityRankCfg::mailRewardTitleId, &ActivityRankCfg::mailRewardContentId>{};
};

// One row per rank range of a ranking activity.
struct ActivityRankRewardCfg : Table<ActivityRankRewardCfg> {
  int32_t id = 0;
  int32_t activityId = 0;
  int32_t startRank = 0;
  int32_t endRank = 0;
  int32_t rewardId = 0;
  static constexpr const char* Path = "cfg.ActivityRankRewardCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ActivityRankRewardCfg::id, &ActivityRankRewardCfg::activityId,
                        &ActivityRankRewardCfg::startRank, &ActivityRankRewardCfg::endRank,
                        &ActivityRankRewardCfg::rewardId>{};
};

// One row per welfare sale.
struct SkyWelfareCfg : Table<SkyWelfareCfg> {
  int32_t id = 0;
  int32_t dealType = 0;
  int32_t cfgId = 0;
  int32_t number = 0;
  int32_t sellPrice = 0;
  static constexpr const char* Path = "cfg.SkyWelfareCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SkyWelfareCfg::id, &SkyWelfareCfg::dealType, &SkyWelfareCfg::cfgId,
                        &SkyWelfareCfg::number, &SkyWelfareCfg::sellPrice>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Recharge, CFG_EXTERN_TABLE)

}  // namespace cfg
