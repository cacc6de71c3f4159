/*
 * Answers skill and martial-scripture lookups from tables that are already loaded, and registers
 * this group's loaders. Lookups by a pair of fields either go through an index kept for the table
 * or search for a matching row, while knowledge levels are read by list position. The skill
 * arithmetic works on its arguments alone and reads no table.
 */
#include "config/SkillTables.h"

#include <algorithm>
#include <map>

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

namespace {
// These two tags are only named as template arguments: they make the two queries over
// SkillUpgradeCfg distinct instantiations, so each needs its own tag.
struct UpgradeTag;
struct CapTag;
}  // namespace

const SkillUpgradeCfg* SkillUpgradeCfg::Find(int32_t skillCfgId, int32_t level) {
  using K = std::pair<int32_t, int32_t>;
  return query::Indexed<SkillUpgradeCfg, UpgradeTag, K>(
      K{skillCfgId, level},
      [](const SkillUpgradeCfg& r) {
        return K{r.skillCfgId, r.level};
      },
      true);
}

// A skill missing from the index gives 0, so a caller can't tell it from a skill whose highest row
// is level 0.
int32_t SkillUpgradeCfg::LevelCap(int32_t skillCfgId) {
  using Index = std::map<int32_t, int32_t>;
  const Index& caps =
      query::Cached<SkillUpgradeCfg, CapTag, Index>([](const List& list, Index& out) {
        for (const auto& row : list) {
          // emplace leaves an existing entry alone, so the first row sets the cap and later rows
          // can only raise it. Levels 1, 3, 2 give 1, then 3, then 3, whatever the file order.
          auto [it, fresh] = out.emplace(row->skillCfgId, row->level);
          if (!fresh) it->second = std::max(it->second, row->level);
        }
      });
  auto it = caps.find(skillCfgId);
  return it == caps.end() ? 0 : it->second;
}

std::optional<int32_t> SkillCfg::FragmentsNeeded(const SkillCfg& skill) {
  // Tested first because canJuanExp is the divisor below; no value means fragments can't unlock
  // the skill, while 0 means none are needed.
  if (skill.canJuanExp <= 0) return std::nullopt;
  if (skill.unlockExp <= 0) return 0;
  // Adding the divisor less one rounds up: 100 experience at 30 a fragment gives 129 / 30 = 4. The
  // sum is taken in 64 bits because it can pass the int32 range; the quotient never exceeds
  // unlockExp, so it fits again.
  return static_cast<int32_t>((int64_t{skill.unlockExp} + skill.canJuanExp - 1) / skill.canJuanExp);
}

int64_t SkillCfg::StudyPoints(int64_t elapsedMs, int32_t expPerHour) {
  if (elapsedMs <= 0 || expPerHour <= 0) return 0;
  // Multiplying before dividing keeps partial hours: 90000 ms at 100 an hour is 9000000 / 3600000
  // = 2, where dividing first would give 0.
  return elapsedMs * expPerHour / 3600000;
}

bool SkillCfg::HasAdvanced(const SkillCfg& skill) {
  return skill.advancedSkillCfgId >= 1;
}

const ScriptureConstant* ScriptureConstant::First() {
  return query::First<ScriptureConstant>("ScriptureConstant.First");
}

const ScriptureSkillCfg* ScriptureSkillCfg::Find(int32_t skillid, int32_t level) {
  return query::FirstWhere<ScriptureSkillCfg>(
      [&](const ScriptureSkillCfg& r) { return r.skillid == skillid && r.level == level; });
}

const TrialCfg* TrialCfg::Find(int32_t wuxueid, int32_t minlevel) {
  return query::FirstWhere<TrialCfg>(
      [&](const TrialCfg& r) { return r.wuxueid == wuxueid && r.minlevel == minlevel; });
}

const UpgradeWuXueCfg* UpgradeWuXueCfg::Find(int32_t wuxuejuanid, int32_t level) {
  return query::FirstWhere<UpgradeWuXueCfg>(
      [&](const UpgradeWuXueCfg& r) { return r.wuxuejuanid == wuxuejuanid && r.level == level; });
}

const WuXueCfg* WuXueCfg::Find(int32_t wuxueid, int32_t profession) {
  return query::FirstWhere<WuXueCfg>(
      [&](const WuXueCfg& r) { return r.wuxueid == wuxueid && r.profession == profession; });
}

const WuXueSuitCfg* WuXueSuitCfg::Find(int32_t suitid, int32_t level) {
  return query::FirstWhere<WuXueSuitCfg>(
      [&](const WuXueSuitCfg& r) { return r.suitid == suitid && r.level == level; });
}

const WuxueSellCfg* WuxueSellCfg::ByItem(int32_t propid) {
  return query::FirstWhere<WuxueSellCfg>([&](const WuxueSellCfg& r) { return r.propid == propid; });
}

const KnowledgeCfg* KnowledgeCfg::AtLevel(int32_t level) {
  // Level 1 is position 0. The row's own level field isn't checked, so the rows must be listed in
  // level order from 1 without gaps. Widening first keeps the subtraction from overflowing at the
  // lowest int32.
  return query::At<KnowledgeCfg>(int64_t{level} - 1);
}

int32_t KnowledgeCfg::MaxLevel() {
  return static_cast<int32_t>(query::Count<KnowledgeCfg>());
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Skill, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterSkillTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Skill, CFG_ADD_LOADER)
}

}  // namespace cfg
