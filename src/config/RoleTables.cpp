/*
 * Works out answers from the role tables that a plain lookup by key does not give: sums,
 * successors, grades, conversions, random names and weights. The functions keep no state of their
 * own; they read rows through Get, GetAllList and the query helpers, or take the row from the
 * caller. Several depend on the file order of the rows, so reordering a table changes their
 * results. Missing data gives a neutral value such as nullptr, -1 or 0, in places with a warning.
 * The end of the file compiles the group's tables and registers their loaders.
 */
#include "config/RoleTables.h"

#include <algorithm>
#include <string>

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

std::optional<int32_t> RoleUpgradeCfg::MaxLevel() {
  const auto* list = GetAllList();
  // An unavailable list and an empty one look the same to the caller; the check also keeps back()
  // off an empty list.
  if (list == nullptr || list->empty()) return std::nullopt;
  return list->back()->level;
}

int64_t RoleUpgradeCfg::TotalExp(int32_t level, int64_t exp) {
  // Walks the rows rather than the levels, so a huge level from outside costs one pass.
  int64_t total = exp;
  int64_t found = 0;
  const auto* list = GetAllList();
  if (list != nullptr) {
    for (const auto& row : *list) {
      // With needExp 100, 200 and 300 for levels 1 to 3, level 4 with exp 50 gives 650 and found
      // is 3.
      if (row->level >= 1 && row->level < level) {
        total += row->needExp;
        ++found;
      }
    }
  }
  // Level 1 or below needs no rows and never warns; an unavailable list leaves found at 0 and
  // warns for any higher level.
  if (level > 1 && found < int64_t{level} - 1) {
    query::Warn("RoleUpgradeCfg.TotalExp", "missing level rows below " + std::to_string(level));
  }
  return total;
}

const MenPaiCfg* MenPaiCfg::AtMenuPosition(int32_t position) {
  // INT32_MAX is refused because position + 1 would overflow.
  if (position < 0 || position == INT32_MAX) return nullptr;
  return Get(position + 1);
}

std::vector<TranMenpaiCfg::Conversion> TranMenpaiCfg::Conversions(int32_t oldMenPai,
                                                                  int32_t newMenPai) {
  std::vector<Conversion> out;
  const auto* list = GetAllList();
  if (list == nullptr) return out;
  for (const auto& row : *list) {
    const int32_t t = row->tranType;
    // Other kinds are dropped before the entry check, so a short listId in them is not logged.
    if (t != 0 && t != 1 && t != 2 && t != 5 && t != 6) continue;
    // Schools count from 1 and listId from 0: with listId 11, 12, 13, a change from school 1 to 3
    // gives 11 and 13. Widening first keeps the subtraction from overflowing.
    const int64_t oldAt = int64_t{oldMenPai} - 1;
    const int64_t newAt = int64_t{newMenPai} - 1;
    const auto n = static_cast<int64_t>(row->listId.size());
    if (oldAt < 0 || newAt < 0 || oldAt >= n || newAt >= n) {
      query::Warn("TranMenpaiCfg.Conversions",
                  "row " + std::to_string(row->id) + " has no entry for the school");
      continue;
    }
    out.push_back({t, row->listId[static_cast<std::size_t>(oldAt)],
                   row->listId[static_cast<std::size_t>(newAt)]});
  }
  return out;
}

const TranMenpaiConstCfg* TranMenpaiConstCfg::First() {
  return query::First<TranMenpaiConstCfg>("TranMenpaiConstCfg.First");
}

const VeinBreakCfg* VeinBreakCfg::NextStage(int32_t currentId) {
  const auto* list = GetAllList();
  if (list == nullptr || list->empty()) return nullptr;
  if (currentId < 1) return list->front().get();
  // Ids need not be list positions: the stage after the row of this id, in file order.
  for (std::size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i]->id != currentId) continue;
    // The last stage returns nullptr without a warning; only an unknown id reaches the warning
    // below.
    return i + 1 < list->size() ? (*list)[i + 1].get() : nullptr;
  }
  query::Warn("VeinBreakCfg.NextStage", "no row " + std::to_string(currentId));
  return nullptr;
}

int32_t EvaluateCfg::GradeOf(const EvaluateRank& rank, int64_t combat) {
  for (std::size_t i = 0; i < rank.listLimit.size(); ++i) {
    // The first hit wins, so limits must run from high to low: with 9000, 5000, 1000, a combat of
    // 6000 gives 1 and 500 gives -1.
    if (combat >= rank.listLimit[i]) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t EvaluateCfg::Grade(int32_t level, int32_t combatType, int64_t combat) {
  const EvaluateCfg* row = Get(level);
  if (row == nullptr) {
    query::Warn("EvaluateCfg.Grade", "no row for level " + std::to_string(level));
    return -1;
  }
  if (combatType < 0 || static_cast<std::size_t>(combatType) >= row->listCombat.size()) {
    query::Warn("EvaluateCfg.Grade", "no entry for combat type " + std::to_string(combatType));
    return -1;
  }
  return GradeOf(row->listCombat[static_cast<std::size_t>(combatType)], combat);
}

std::vector<int32_t> MaskTypeCfg::ItemIds(const MaskTypeCfg& mask) {
  return query::SplitInts(mask.maskItemString);
}

std::vector<int32_t> MedalCategoryCfg::MedalIdList(const MedalCategoryCfg& category) {
  return query::SplitInts(category.medalIds);
}

bool Name1Cfg::InPool(int32_t partGender, int32_t gender) {
  const bool male = gender == 1;
  if (partGender == 1) return male;
  if (partGender == 2) return !male;
  return true;
}

std::optional<Name1Cfg::Name> Name1Cfg::RandomName(int32_t gender, const Pick& pick) {
  auto firsts =
      query::AllWhere<Name1Cfg>([&](const Name1Cfg& r) { return InPool(r.gender, gender); });
  auto seconds =
      query::AllWhere<Name3Cfg>([&](const Name3Cfg& r) { return InPool(r.gender, gender); });
  // Checked before drawing, so pick is never called with a count of 0 or while empty, which would
  // throw.
  if (firsts.empty() || seconds.empty() || !pick) return std::nullopt;
  const std::size_t a = pick(firsts.size());
  const std::size_t b = pick(seconds.size());
  if (a >= firsts.size() || b >= seconds.size()) return std::nullopt;
  return Name{firsts[a]->content + seconds[b]->content, firsts[a]->pinyin + seconds[b]->pinyin};
}

float NewCombatPowerCfg::CombatPower(int32_t propType, int64_t value) {
  if (value < 1) return 0;
  const NewCombatPowerCfg* row = Get(propType);
  // The PropTypeCfg row is only tested for existence; none of its fields is used.
  if (row == nullptr || PropTypeCfg::Get(propType) == nullptr) return 0;
  if (row->formulaType != 1) return 0;
  return row->offerCombatPower * static_cast<float>(value);
}

int64_t WorldLevelCfg::SilverWorth(const WorldLevelCfg& row, int64_t storedExp) {
  if (storedExp < 0) storedExp = 0;
  // The division comes first and drops the remainder: ratio 3 and 25000 experience give 6, and
  // anything under 10000 gives 0.
  const int64_t worth = int64_t{row.silverRatio} * (storedExp / 10000);
  return std::min<int64_t>(worth, row.maxSilver);
}

// CombatCfg declares its fields in another order than these codes, so a code cannot serve as a
// field offset.
double CombatCfg::HomeDecorationWeight(const CombatCfg& c, int32_t propType) {
  switch (propType) {
    case 13:
      return c.homeDecoPdampCombatCoef;
    case 14:
      return c.homeDecoPredpCombatCoef;
    case 15:
      return c.homeDecoMdampCombatCoef;
    case 16:
      return c.homeDecoMredpCombatCoef;
    case 17:
      return c.homeDecoMdamCombatCoef;
    case 18:
      return c.homeDecoMredCombatCoef;
    case 19:
      return c.homeDecoPdamCombatCoef;
    case 20:
      return c.homeDecoPredCombatCoef;
    case 21:
      return c.homeDecoSdamCombatCoef;
    case 22:
      return c.homeDecoSredCombatCoef;
    case 23:
      return c.homeDecoGdamCombatCoef;
    case 24:
      return c.homeDecoGredCombatCoef;
    default:
      return 0;
  }
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Role, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterRoleTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Role, CFG_ADD_LOADER)
}

}  // namespace cfg
