// RankTables
//
// Ranking divisions and titles, combat, exam and single-ranking rewards, and the all-server and
// couples tournaments.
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

// One row per named division of a ranking.
struct RankNameCfg : Table<RankNameCfg> {
  int32_t id = 0;
  int32_t rankType = 0;
  std::string rankname;
  std::string ranknamepinyin;
  int32_t rankmin = 0;
  int32_t rankmax = 0;

  struct Division {
    const RankNameCfg* row = nullptr;
    int32_t place = 0;  // place within the division, from 1
  };
  // The division of a place: the first row in file order of that rank type with
  // rankmin <= place <= rankmax, and the place counted from the division's start; none when no
  // row holds it.
  static std::optional<Division> DivisionOf(int32_t rankType, int32_t place);
  // The rows of one rank type in file order.
  static std::vector<const RankNameCfg*> OfType(int32_t rankType);

  static constexpr const char* Path = "cfg.RankNameCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&RankNameCfg::id, &RankNameCfg::rankType, &RankNameCfg::rankname,
                        &RankNameCfg::ranknamepinyin, &RankNameCfg::rankmin,
                        &RankNameCfg::rankmax>{};
};

// One row per title of a top place.
struct TitleCfg : Table<TitleCfg> {
  int32_t id = 0;
  int32_t rankType = 0;
  int32_t rank = 0;
  std::string name;
  std::string pinyin;

  // The title of an exact place of a rank type: the first row in file order, or nullptr.
  static const TitleCfg* Find(int32_t rankType, int32_t rank);

  static constexpr const char* Path = "cfg.TitleCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TitleCfg::id, &TitleCfg::rankType, &TitleCfg::rank, &TitleCfg::name,
                        &TitleCfg::pinyin>{};
};

// One row per reward band of the combat ranking.
struct CombatRankRewardCfg : Table<CombatRankRewardCfg> {
  int32_t id = 0;
  RankReward rankReward;

  struct Band {
    const CombatRankRewardCfg* row = nullptr;
    int32_t firstPlace = 0;  // counted from the division's start
    int32_t lastPlace = 0;
  };
  // The reward bands of a combat division (rankmin..rankmax), in file order: the bands whose
  // maxRank lies within the division, with their places counted from its start.
  static std::vector<Band> ForDivision(int32_t rankmin, int32_t rankmax);

  static constexpr const char* Path = "cfg.CombatRankRewardCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&CombatRankRewardCfg::id, &CombatRankRewardCfg::rankReward>{};
};

// One row per reward band of the exam ranking (kejuXiangRank).
struct AnswerRankReward : Table<AnswerRankReward> {
  int32_t id = 0;
  int32_t rankmin = 0;
  int32_t rankmax = 0;
  int32_t dropid = 0;
  static constexpr const char* Path = "cfg.AnswerRankReward.oc";
  static constexpr auto fields =
      engine::FieldList<&AnswerRankReward::id, &AnswerRankReward::rankmin,
                        &AnswerRankReward::rankmax, &AnswerRankReward::dropid>{};
};

// One row per single ranking.
struct SingleRankCfg : Table<SingleRankCfg> {
  int32_t type = 0;
  std::vector<RankReward> listRankReward;
  std::string desc;
  std::string descPinYin;

  // The reward bands listed for a single ranking, in table order: those with a first place, a
  // last place and a drop (minRank, maxRank and dropMainCfgId all 1 or more).
  static std::vector<RankReward> ListedRewards(const SingleRankCfg& row);

  static constexpr const char* Path = "cfg.SingleRankCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SingleRankCfg::type, &SingleRankCfg::listRankReward, &SingleRankCfg::desc,
                        &SingleRankCfg::descPinYin>{};
};

// Holds the all-server tournament's settings; readers take the first row in file order.
struct AllServerFightCfg : Table<AllServerFightCfg> {
  int32_t id = 0;
  int32_t mapid = 0;
  int32_t betamounts16 = 0;
  int32_t betamounts8 = 0;
  int32_t betamounts4 = 0;
  int32_t betamounts2 = 0;
  float percent = 0;
  int32_t audioid = 0;

  // The tournament settings: the first row in file order (nullptr, logged, when empty).
  static const AllServerFightCfg* First();
  // The bet amount told for a stage of 16, 8, 4 or 2 teams; none for any other stage.
  static std::optional<int32_t> BetAmount(const AllServerFightCfg& row, int32_t stage);

  static constexpr const char* Path = "cfg.AllServerFightCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&AllServerFightCfg::id, &AllServerFightCfg::mapid,
                        &AllServerFightCfg::betamounts16, &AllServerFightCfg::betamounts8,
                        &AllServerFightCfg::betamounts4, &AllServerFightCfg::betamounts2,
                        &AllServerFightCfg::percent, &AllServerFightCfg::audioid>{};
};

// One row per final standing of the all-server tournament.
struct AllServerFightRewardCfg : Table<AllServerFightRewardCfg> {
  int32_t id = 0;
  int32_t rewardid = 0;
  std::string ranking;
  std::string rankpinyin;
  static constexpr const char* Path = "cfg.AllServerFightRewardCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&AllServerFightRewardCfg::id, &AllServerFightRewardCfg::rewardid,
                        &AllServerFightRewardCfg::ranking, &AllServerFightRewardCfg::rankpinyin>{};
};

struct SpouseFightCfg : Table<SpouseFightCfg> {
  int32_t id = 0;
  int32_t mapid = 0;
  int32_t betamounts16 = 0;
  int32_t betamounts8 = 0;
  int32_t betamounts4 = 0;
  int32_t betamounts2 = 0;
  float percent = 0;
  int32_t audioid = 0;

  // The couples tournament settings: the first row in file order (nullptr, logged, when empty).
  static const SpouseFightCfg* First();

  static constexpr const char* Path = "cfg.SpouseFightCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SpouseFightCfg::id, &SpouseFightCfg::mapid, &SpouseFightCfg::betamounts16,
                        &SpouseFightCfg::betamounts8, &SpouseFightCfg::betamounts4,
                        &SpouseFightCfg::betamounts2, &SpouseFightCfg::percent,
                        &SpouseFightCfg::audioid>{};
};

struct SpouseFightRewardCfg : Table<SpouseFightRewardCfg> {
  int32_t id = 0;
  int32_t rewardid = 0;
  std::string ranking;
  std::string rankpinyin;
  static constexpr const char* Path = "cfg.SpouseFightRewardCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&SpouseFightRewardCfg::id, &SpouseFightRewardCfg::rewardid,
                        &SpouseFightRewardCfg::ranking, &SpouseFightRewardCfg::rankpinyin>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Rank, CFG_EXTERN_TABLE)

}  // namespace cfg
