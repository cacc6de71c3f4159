/*
 * Answers chat, faction, marriage and sworn-brotherhood lookups from loaded tables, and registers
 * this group's loaders. Settings come from a table's first row, except the marriage settings,
 * which are read by id. Intimacy bonuses build on the tier lookup, which works with list positions
 * so that the tiers below can be summed.
 */
#include "config/SocialTables.h"

#include <algorithm>

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

const FactionManagerCfg* FactionManagerCfg::ByJob(int32_t factionJob) {
  return query::FirstWhere<FactionManagerCfg>(
      [&](const FactionManagerCfg& r) { return r.factionJob == factionJob; });
}

std::optional<std::size_t> IntimacyCfg::TierPosition(int64_t intimacy, int64_t intimacyLimit) {
  const auto* list = GetAllList();
  if (list == nullptr || list->empty()) return std::nullopt;
  // This must come before the scan: an intimacy beyond the last tier's bounds matches no row and
  // would drop to the first tier. An intimacy equal to the limit still goes through the scan.
  if (intimacy > intimacyLimit) return list->size() - 1;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const IntimacyCfg& t = *(*list)[i];
    // Both bounds are inclusive, so a value shared by two tiers takes the earlier one. With tiers
    // 0-99 and 100-199, 100 gives position 1.
    if (t.intimacyMin <= intimacy && intimacy <= t.intimacyMax) return i;
  }
  // Reached when the intimacy lies below the first tier or in a gap between tiers.
  return 0;
}

IntimacyCfg::Bonus IntimacyCfg::MarriedBonus(int64_t intimacy, int64_t intimacyLimit) {
  Bonus b;
  const auto tier = TierPosition(intimacy, intimacyLimit);
  // Without rows the bonus stays all zero. A tier found also means the list was neither null nor
  // empty, which the dereference below relies on.
  if (!tier) return b;
  const auto& list = *GetAllList();
  // The current tier is included: health bonuses of 10, 20 and 30 at position 1 add up to 30.
  for (std::size_t i = 0; i <= *tier; ++i) {
    const IntimacyCfg& t = *list[i];
    b.health += t.addHealth;
    b.physicalAttack += t.addPhysicalAttack;
    b.magicAttack += t.addMagicAttack;
    b.physicalDefence += t.addPhysicalDefence;
    b.magicDefence += t.addMagicDefence;
  }
  return b;
}

const MarryAgeCfg* MarryAgeCfg::ForDays(int32_t days) {
  const auto* all = GetAll();
  if (all == nullptr || all->empty()) return nullptr;
  for (const auto& [id, row] : *all) {
    // The bound is exclusive: with rows of 30 and 100 days, 29 takes the first and 30 the second.
    // Days must rise with id, or an earlier, larger bound hides a later one.
    if (row->days > days) return row.get();
  }
  return all->rbegin()->second.get();
}

const MarryCfg* MarryCfg::Settings() {
  const MarryCfg* row = Get(1);
  if (row == nullptr) query::Warn("MarryCfg.Settings", "no row with id 1");
  return row;
}

const SwornSoulCourageUpgradeCfg* SwornSoulCourageUpgradeCfg::Find(int32_t courageId,
                                                                   int32_t level) {
  return query::FirstWhere<SwornSoulCourageUpgradeCfg>([&](const SwornSoulCourageUpgradeCfg& r) {
    return r.courageId == courageId && r.level == level;
  });
}

int32_t SwornSoulRandomPropertyCfg::HighestRate(const SwornSoulRandomPropertyCfg& row) {
  bool any = false;
  int32_t top = 0;
  for (const SwornSoulPropMaxRate& m : row.maxRatePossibly) {
    if (m.possibility <= 0) continue;
    // The first rate that counts replaces the initial 0, so rates of -5 and -3 give -3, not 0.
    top = any ? std::max(top, m.maxRate) : m.maxRate;
    any = true;
  }
  return top;
}

const ChatCDCfg* ChatCDCfg::First() {
  return query::First<ChatCDCfg>("ChatCDCfg.First");
}

const ChatCfg* ChatCfg::First() {
  return query::First<ChatCfg>("ChatCfg.First");
}

bool ChatCfg::IsWorldRoom(const ChatCfg& chat, int32_t room) {
  // Rooms count from 1, so a worldRoomNum of 0 rejects every room.
  return room >= 1 && room <= chat.worldRoomNum;
}

const FactionAnswerCfg* FactionAnswerCfg::First() {
  return query::First<FactionAnswerCfg>("FactionAnswerCfg.First");
}

const SpouseCfg* SpouseCfg::First() {
  return query::First<SpouseCfg>("SpouseCfg.First");
}

const SwornConstCfg* SwornConstCfg::First() {
  return query::First<SwornConstCfg>("SwornConstCfg.First");
}

bool FactionCfg::IsTopLevel(const FactionCfg& faction) {
  // Only -1 marks the top; a cost of 0 doesn't.
  return faction.levelUpBoom == -1;
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Social, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterSocialTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Social, CFG_ADD_LOADER)
}

}  // namespace cfg
