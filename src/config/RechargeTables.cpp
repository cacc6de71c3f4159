/*
 * Implements the static lookups of the recharge tables and registers the group's loaders. The
 * grade lookups share two templates, one fetching a grade by position and one listing grades, and
 * each caller passes the predicate that rejects unrewarded entries. Both hand out pointers into
 * the row's own vector, so a result is valid only while that vector stays alive and unchanged.
 */
#include "config/RechargeTables.h"

#include <algorithm>

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

const FirstRechargeCfg* FirstRechargeCfg::First() {
  return query::First<FirstRechargeCfg>("FirstRechargeCfg.First");
}

std::string RechargeCfg::SpokenAmount(int64_t hundredths, bool withFraction) {
  const bool negative = hundredths < 0;
  // Negating in unsigned arithmetic stays defined for the lowest int64 value, where -hundredths
  // would overflow.
  const uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(hundredths)
                                      : static_cast<uint64_t>(hundredths);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
  const uint64_t cents = magnitude % 100;
  // Cents are cut, not rounded, when fractions are off: 699 gives "6". With fractions on, 650
  // gives "6.5", 605 gives "6.05" and 600 gives "6".
  if (withFraction && cents != 0) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

namespace {
template <class G, class Keep>
const G* GradeAt(const std::vector<G>& grades, int32_t grade, Keep keep) {
  if (grade < 0 || static_cast<std::size_t>(grade) >= grades.size()) return nullptr;
  const G& g = grades[static_cast<std::size_t>(grade)];
  return keep(g) ? &g : nullptr;
}

template <class G, class Keep>
std::vector<std::pair<int32_t, const G*>> Listed(const std::vector<G>& grades, Keep keep) {
  std::vector<std::pair<int32_t, const G*>> out;
  for (std::size_t i = 0; i < grades.size(); ++i) {
    // The position is the index in the unfiltered list, so it can be passed back to GradeAt:
    // thresholds 10, -1, 30 list positions 0 and 2.
    if (keep(grades[i])) out.emplace_back(static_cast<int32_t>(i), &grades[i]);
  }
  return out;
}

bool HasReward(const TotalRecharge& g) {
  return g.rechargeNumber != -1;
}
bool HasRewardOpen(const TotalRechargeAndOpen& g) {
  return g.rechargeNumber != -1;
}
bool HasRewardFund(const FundCondition& g) {
  // Only needLevel decides; needCombat is not consulted.
  return g.needLevel != -1;
}
}  // namespace

const TotalRecharge* EverydayRechargeCfg::Grade(const DayRecharge& day, int32_t grade) {
  return GradeAt(day.reward, grade, HasReward);
}

std::vector<std::pair<int32_t, const TotalRecharge*>> EverydayRechargeCfg::ListedGrades(
    const DayRecharge& day) {
  return Listed(day.reward, HasReward);
}

const TotalRechargeAndOpen* AccumulateRechargeCfg::Grade(const AccumulateRechargeCfg& event,
                                                         int32_t grade) {
  return GradeAt(event.whichGrade, grade, HasRewardOpen);
}

std::vector<std::pair<int32_t, const TotalRechargeAndOpen*>> AccumulateRechargeCfg::ListedGrades(
    const AccumulateRechargeCfg& event) {
  return Listed(event.whichGrade, HasRewardOpen);
}

const FundCondition* FundCfg::Grade(const FundCfg& fund, int32_t grade) {
  return GradeAt(fund.whichGrade, grade, HasRewardFund);
}

std::vector<std::pair<int32_t, const FundCondition*>> FundCfg::ListedGrades(const FundCfg& fund) {
  return Listed(fund.whichGrade, HasRewardFund);
}

int64_t AccCostCfg::Missing(const AccCost& grade, int64_t total) {
  // Widened before subtracting so the difference is taken in 64 bits: costNum 100 with total 30
  // leaves 70, with total 130 leaves 0.
  return std::max<int64_t>(0, int64_t{grade.costNum} - total);
}

bool ActivityRankCfg::HasRewardEntry(const ActivityRankCfg& row) {
  // The match is exact and case-sensitive, so "null" would count as an entry.
  return row.rankName != "NULL";
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Recharge, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterRechargeTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Recharge, CFG_ADD_LOADER)
}

}  // namespace cfg
