#include "config/RankTables.h"

#include <algorithm>

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

std::optional<RankNameCfg::Division> RankNameCfg::DivisionOf(int32_t rankType, int32_t place) {
  const RankNameCfg* row = query::FirstWhere<RankNameCfg>([&](const RankNameCfg& r) {
    return r.rankType == rankType && r.rankmin <= place && place <= r.rankmax;
  });
  if (row == nullptr) return std::nullopt;
  return Division{row, static_cast<int32_t>(int64_t{place} - row->rankmin + 1)};
}

std::vector<const RankNameCfg*> RankNameCfg::OfType(int32_t rankType) {
  return query::AllWhere<RankNameCfg>([&](const RankNameCfg& r) { return r.rankType == rankType; });
}

const TitleCfg* TitleCfg::Find(int32_t rankType, int32_t rank) {
  return query::FirstWhere<TitleCfg>(
      [&](const TitleCfg& r) { return r.rankType == rankType && r.rank == rank; });
}

std::vector<CombatRankRewardCfg::Band> CombatRankRewardCfg::ForDivision(int32_t rankmin,
                                                                        int32_t rankmax) {
  std::vector<Band> out;
  for (const CombatRankRewardCfg* r :
       query::AllWhere<CombatRankRewardCfg>([&](const CombatRankRewardCfg& r) {
         return rankmin <= r.rankReward.maxRank && r.rankReward.maxRank <= rankmax;
       })) {
    const int64_t first = std::max<int64_t>(1, int64_t{r->rankReward.minRank} - rankmin + 1);
    const int64_t last = int64_t{r->rankReward.maxRank} - rankmin + 1;
    out.push_back(Band{r, static_cast<int32_t>(first), static_cast<int32_t>(last)});
  }
  return out;
}

const AllServerFightCfg* AllServerFightCfg::First() {
  return query::First<AllServerFightCfg>("AllServerFightCfg.First");
}

std::optional<int32_t> AllServerFightCfg::BetAmount(const AllServerFightCfg& row, int32_t stage) {
  switch (stage) {
    case 16:
      return row.betamounts16;
    case 8:
      return row.betamounts8;
    case 4:
      return row.betamounts4;
    case 2:
      return row.betamounts2;
    default:
      return std::nullopt;
  }
}

const SpouseFightCfg* SpouseFightCfg::First() {
  return query::First<SpouseFightCfg>("SpouseFightCfg.First");
}

std::vector<RankReward> SingleRankCfg::ListedRewards(const SingleRankCfg& row) {
  std::vector<RankReward> out;
  for (const RankReward& r : row.listRankReward) {
    // A band without a first place, a last place or a drop is a gap in the table, not a band.
    if (r.minRank >= 1 && r.maxRank >= 1 && r.dropMainCfgId >= 1) out.push_back(r);
  }
  return out;
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Rank, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterRankTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Rank, CFG_ADD_LOADER)
}

}  // namespace cfg
