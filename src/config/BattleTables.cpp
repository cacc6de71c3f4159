/*
 * Implements the lookups and small calculations that go beyond a key lookup in the battle tables,
 * and registers the group's loaders. Queries either scan for the first matching row or start from
 * a row and follow ids, and they hand out pointers to table rows, not copies. Calculations such as
 * the playback choice work on a row the caller passes in. Lookups read loaded rows, so the tables
 * must be loaded before they are called.
 */
#include "config/BattleTables.h"

#include <algorithm>
#include <map>
#include <string>

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"
#include "engine/Text.h"

namespace cfg {

std::vector<std::vector<const TrickPhaseCfg*>> TrickPhaseCfg::Groups(
    const std::vector<int32_t>& phaseIds) {
  // The map sorts by order value, and push_back keeps list order within a group. Phases with
  // orders 2, 1, 2 become two groups: the second phase, then the first and third together.
  std::map<int32_t, std::vector<const TrickPhaseCfg*>> byOrder;
  for (int32_t id : phaseIds) {
    const TrickPhaseCfg* phase = Get(id);
    if (phase == nullptr) {
      query::Warn("TrickPhaseCfg.Groups", "no phase " + std::to_string(id));
      continue;
    }
    byOrder[phase->order].push_back(phase);
  }
  std::vector<std::vector<const TrickPhaseCfg*>> out;
  out.reserve(byOrder.size());
  for (auto& [order, phases] : byOrder) out.push_back(std::move(phases));
  return out;
}

TrickPhaseCfg::Playback TrickPhaseCfg::PlaybackFor(const TrickPhaseCfg& phase, int32_t mask,
                                                   bool opposingSide) {
  int32_t duration = phase.duration;
  int32_t own = phase.audioCfgId1;
  int32_t opposing = phase.audioCfgId2;
  // The lower bound is tested first, so a zero or negative mask never reaches the unsigned cast.
  // With two entries, masks 1 and 2 select entries 0 and 1, and mask 3 keeps the phase's own
  // values.
  if (mask >= 1 && static_cast<std::size_t>(mask) <= phase.listMaskAudio.size()) {
    const MaskAudio& entry = phase.listMaskAudio[static_cast<std::size_t>(mask - 1)];
    if (entry.maskId > 0) {
      // The duration is taken even when it is 0, while a sound of 0 leaves the phase's sound in
      // place.
      duration = entry.duration;
      if (entry.audioCfgId1 > 0) own = entry.audioCfgId1;
      if (entry.audioCfgId2 > 0) opposing = entry.audioCfgId2;
    }
  }
  return Playback{duration, opposingSide && opposing >= 1 ? opposing : own};
}

std::vector<LoseBattleCfg::Advice> LoseBattleCfg::AdviceList(const LoseBattleCfg& row) {
  std::vector<Advice> out;
  auto add = [&](const std::string& text, const std::string& pinyin) {
    // Only the text is trimmed and tested; the pinyin is passed on unchanged and may be blank.
    std::string t(engine::text::Trim(text));
    if (!t.empty()) out.push_back(Advice{std::move(t), pinyin});
  };
  add(row.getExp, row.getExpPinyin);
  add(row.getBuddy, row.getBuddyPinyin);
  add(row.getEquipment, row.getEquipmentPinyin);
  add(row.getSkill, row.getSkillPinyin);
  return out;
}

const ZhenFaCfg* ZhenFaCfg::Find(int32_t zhenfaid, int32_t zhenfalevel) {
  return query::FirstWhere<ZhenFaCfg>(
      [&](const ZhenFaCfg& r) { return r.zhenfaid == zhenfaid && r.zhenfalevel == zhenfalevel; });
}

std::vector<int32_t> ZhenFaCfg::FormationIds(const std::string& text) {
  std::vector<int32_t> out;
  for (int32_t id : query::SplitInts(text)) {
    if (id >= 1) out.push_back(id);
  }
  return out;
}

const ZhenYanUpgradeCfg* ZhenYanUpgradeCfg::Find(int32_t zhenyanid, int32_t level) {
  return query::FirstWhere<ZhenYanUpgradeCfg>(
      [&](const ZhenYanUpgradeCfg& r) { return r.zhenyanid == zhenyanid && r.level == level; });
}

int32_t ZhenYanUpgradeCfg::MaxLevel(int32_t zhenyanid) {
  const ZhenYanUpgradeCfg* row = query::FirstWhere<ZhenYanUpgradeCfg>(
      [&](const ZhenYanUpgradeCfg& r) { return r.zhenyanid == zhenyanid; });
  if (row == nullptr) return 0;
  const std::size_t limit = query::Count<ZhenYanUpgradeCfg>();
  // The walk relies on an eye's rows having consecutive ids with rising levels, since it returns
  // the last row's level without comparing. The INT32_MAX test keeps id + 1 from overflowing.
  for (std::size_t steps = 0; steps < limit && row->id < INT32_MAX; ++steps) {
    const ZhenYanUpgradeCfg* next = Get(row->id + 1);
    if (next == nullptr || next->zhenyanid != zhenyanid) break;
    row = next;
  }
  return row->level;
}

int64_t ZhenYanUpgradeCfg::ShareBonus(int64_t property, int32_t share) {
  // The product is formed in 64 bits before dividing, which keeps the fraction: 1234 with share
  // 500 gives 617000 / 10000 = 61.
  return property * share / 10000;
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Battle, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterBattleTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Battle, CFG_ADD_LOADER)
}

}  // namespace cfg
