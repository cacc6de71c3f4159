// ActivityTables
//
// Calendar activities, the treasure-hunt lottery, the invitation campaign, recall chapters, the hot
// springs and festival menus.
//
// Each table is a plain row struct read field by field in declaration order; the key is the
// first field. Lookups beyond the key are static functions of the table they read.
#pragma once

#include <cstdint>
#include <functional>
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

struct FestivalMenu {
  std::string menu;
  std::string hint;
  std::string hintPinyin;
  static constexpr auto fields =
      engine::FieldList<&FestivalMenu::menu, &FestivalMenu::hint, &FestivalMenu::hintPinyin>{};
};

// One row per calendar activity.
struct ActivityCfg : Table<ActivityCfg> {
  int32_t activityType = 0;
  std::string name;
  std::string namePinYin;
  std::string weekTime;
  int32_t priority = 0;
  std::string time;
  std::string timePinyin;
  int32_t teamMode = 0;
  int32_t times = 0;
  int32_t levelLimit = 0;
  int32_t preTaskCfgId = 0;
  int32_t npcCfgId = 0;
  std::vector<int32_t> listMenPaiNpcCfgId;
  std::string drop;
  std::string dropPinYin;

  // Whether the activity runs on `weekday` (0 Sunday .. 6 Saturday): weekTime holds its digit.
  static bool RunsOn(const ActivityCfg& activity, int32_t weekday);
  // The weekdays as spoken, in weekTime order, with Sunday (0) spoken as 7.
  static std::vector<int32_t> SpokenDays(const ActivityCfg& activity);
  // The NPC that navigation leads to for a role of school `menPai`: the school's entry of
  // listMenPaiNpcCfgId when the role has a school and the entry is above 0, else npcCfgId.
  static int32_t NavigationNpc(const ActivityCfg& activity, int32_t menPai);

  static constexpr const char* Path = "cfg.ActivityCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ActivityCfg::activityType, &ActivityCfg::name, &ActivityCfg::namePinYin,
                        &ActivityCfg::weekTime, &ActivityCfg::priority, &ActivityCfg::time,
                        &ActivityCfg::timePinyin, &ActivityCfg::teamMode, &ActivityCfg::times,
                        &ActivityCfg::levelLimit, &ActivityCfg::preTaskCfgId,
                        &ActivityCfg::npcCfgId, &ActivityCfg::listMenPaiNpcCfgId,
                        &ActivityCfg::drop, &ActivityCfg::dropPinYin>{};
};

// One row per lottery activity (the treasure hunt), found by the activity id that the server
// reports.
struct ActivityBaseInfoCfg : Table<ActivityBaseInfoCfg> {
  int32_t activityId = 0;
  int32_t activityType = 0;
  std::string activityName;
  std::string activityNamePinYin;
  std::string activityDescription;
  std::string activityDescriptionPinYin;
  std::string startTime;
  std::string endTime;
  int32_t costItemId = 0;
  int32_t costItemNum = 0;
  int32_t ordinaryAudio = 0;
  int32_t specialAudio = 0;
  int32_t nextDrawAudio = 0;
  static constexpr const char* Path = "cfg.ActivityBaseInfoCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &ActivityBaseInfoCfg::activityId, &ActivityBaseInfoCfg::activityType,
      &ActivityBaseInfoCfg::activityName, &ActivityBaseInfoCfg::activityNamePinYin,
      &ActivityBaseInfoCfg::activityDescription, &ActivityBaseInfoCfg::activityDescriptionPinYin,
      &ActivityBaseInfoCfg::startTime, &ActivityBaseInfoCfg::endTime,
      &ActivityBaseInfoCfg::costItemId, &ActivityBaseInfoCfg::costItemNum,
      &ActivityBaseInfoCfg::ordinaryAudio, &ActivityBaseInfoCfg::specialAudio,
      &ActivityBaseInfoCfg::nextDrawAudio>{};
};

// One row per invitation campaign, found by the activity id that the server reports.
struct ActivityInviteCfg : Table<ActivityInviteCfg> {
  int32_t id = 0;
  std::string startTime;
  std::string endTime;
  std::string activityName;
  std::string activityDesc;
  std::string inviteReward;

  struct Step {
    int32_t step = 0;
    int32_t dropMainCfgId = 0;
  };
  // The reward steps of inviteReward ("step,drop;step,drop"); entries without both numbers and
  // repeated steps are logged and skipped.
  static std::vector<Step> RewardSteps(const ActivityInviteCfg& invite);

  static constexpr const char* Path = "cfg.ActivityInviteCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ActivityInviteCfg::id, &ActivityInviteCfg::startTime,
                        &ActivityInviteCfg::endTime, &ActivityInviteCfg::activityName,
                        &ActivityInviteCfg::activityDesc, &ActivityInviteCfg::inviteReward>{};
};

// One row per prize pool of a lottery round on a server.
struct ActivityTreasureHuntingCfg : Table<ActivityTreasureHuntingCfg> {
  int32_t index = 0;
  int32_t serverId = 0;
  int32_t rounds = 0;
  int32_t rewardNum = 0;
  std::string itemReward;

  // The prizes of an itemReward text as (item id, count) in order of first appearance: empty
  // entries are skipped, the counts of a repeated item are added, an entry that is not two parts
  // is skipped with a log line.
  static std::vector<std::pair<int32_t, int64_t>> ItemRewards(const std::string& text);
  // The prizes still to be won on `serverId` in `round`: every pool of that server and round
  // counts (rewardNum - draws so far) times while that is above 0; `drawsOf` gives a pool's draws
  // by its index.
  static std::vector<std::pair<int32_t, int64_t>> RemainingPrizes(
      int32_t serverId, int32_t round, const std::function<int32_t(int32_t index)>& drawsOf);

  static constexpr const char* Path = "cfg.ActivityTreasureHuntingCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ActivityTreasureHuntingCfg::index, &ActivityTreasureHuntingCfg::serverId,
                        &ActivityTreasureHuntingCfg::rounds, &ActivityTreasureHuntingCfg::rewardNum,
                        &ActivityTreasureHuntingCfg::itemReward>{};
};

// One row per rank band of the treasure-hunt ranking, listed in file order.
struct TreasureHuntingRankCfg : Table<TreasureHuntingRankCfg> {
  int32_t id = 0;
  RankReward rankReward;
  static constexpr const char* Path = "cfg.TreasureHuntingRankCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TreasureHuntingRankCfg::id, &TreasureHuntingRankCfg::rankReward>{};
};

// One row per recall (a replayable story episode).
struct RecallCfg : Table<RecallCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t logicTreeCfgId = 0;
  int32_t mapCfgId = 0;
  int32_t nextRecallCfgId = 0;
  int32_t dropMainCfgId = 0;
  int32_t recommendCombat = 0;
  static constexpr const char* Path = "cfg.RecallCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&RecallCfg::id, &RecallCfg::name, &RecallCfg::pinyin,
                        &RecallCfg::logicTreeCfgId, &RecallCfg::mapCfgId,
                        &RecallCfg::nextRecallCfgId, &RecallCfg::dropMainCfgId,
                        &RecallCfg::recommendCombat>{};
};

// One row per hot spring, listed in file order.
struct SpringCfg : Table<SpringCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t mapCfgId = 0;
  int32_t minLevel = 0;
  int32_t maxLevel = 0;
  int32_t maxPit = 0;
  static constexpr const char* Path = "cfg.SpringCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SpringCfg::id, &SpringCfg::name, &SpringCfg::pinyin, &SpringCfg::mapCfgId,
                        &SpringCfg::minLevel, &SpringCfg::maxLevel, &SpringCfg::maxPit>{};
};

// The hot-spring settings.
struct SpringConstantCfg : Table<SpringConstantCfg> {
  int32_t id = 0;
  int32_t duration = 0;
  int32_t challengeTimes = 0;
  int32_t challengeItemCfgId = 0;
  int32_t recordNum = 0;
  int32_t interactionTimes = 0;
  int32_t interactionItemCfgId = 0;
  int32_t interactionDropId = 0;
  int32_t eggOneItemCfgId = 0;
  int32_t eggAllItemCfgId = 0;
  int32_t polluteTime = 0;
  int32_t milkItemCfgId = 0;
  int32_t skyItemCfgId = 0;
  int32_t skyDropId = 0;
  int32_t interAudioCfgId = 0;
  int32_t standbyOne = 0;
  int32_t standbyTwo = 0;
  int32_t standbyThree = 0;
  int32_t standbyFour = 0;

  // The hot-spring settings: the first row in file order (nullptr, logged, when empty).
  static const SpringConstantCfg* First();

  static constexpr const char* Path = "cfg.SpringConstantCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SpringConstantCfg::id, &SpringConstantCfg::duration,
                        &SpringConstantCfg::challengeTimes, &SpringConstantCfg::challengeItemCfgId,
                        &SpringConstantCfg::recordNum, &SpringConstantCfg::interactionTimes,
                        &SpringConstantCfg::interactionItemCfgId,
                        &SpringConstantCfg::interactionDropId, &SpringConstantCfg::eggOneItemCfgId,
                        &SpringConstantCfg::eggAllItemCfgId, &SpringConstantCfg::polluteTime,
                        &SpringConstantCfg::milkItemCfgId, &SpringConstantCfg::skyItemCfgId,
                        &SpringConstantCfg::skyDropId, &SpringConstantCfg::interAudioCfgId,
                        &SpringConstantCfg::standbyOne, &SpringConstantCfg::standbyTwo,
                        &SpringConstantCfg::standbyThree, &SpringConstantCfg::standbyFour>{};
};

// One row per festival.
struct FestivalActivityCfg : Table<FestivalActivityCfg> {
  int32_t id = 0;
  int32_t name = 0;
  std::vector<FestivalMenu> listMenu;

  // Whether the festival panel opens: only with a non-empty menu list.
  static bool HasMenu(const FestivalActivityCfg& festival);

  static constexpr const char* Path = "cfg.FestivalActivityCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&FestivalActivityCfg::id, &FestivalActivityCfg::name,
                        &FestivalActivityCfg::listMenu>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Activity, CFG_EXTERN_TABLE)

}  // namespace cfg
