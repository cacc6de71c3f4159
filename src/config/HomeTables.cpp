/*
 * Answers questions about the home tables that a row's first field can't: rows by a combination of
 * fields, the highest level of a kind, and amounts of gold, store and production in whole numbers.
 * The composite-key finders and level limits go through indexes built from the table's rows; a
 * missing row comes back as nullptr or level 0. The end compiles the group's tables and registers
 * their loaders from one shared list.
 */
#include "config/HomeTables.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

namespace {
// The tags are never defined, since they serve only as template arguments that tell one index of a
// row type from another, as RoomTag and RoomCapTag do for RoomUpgradeCfg.
struct RoomTag;
struct RoomCapTag;
struct DecoTag;
struct DecoCapTag;
struct GainTag;
}  // namespace

int32_t MainRoomUpgradeCfg::NextRoomOpeningLevel(int32_t level) {
  // The comparison is strict, so a room opened at the current level is skipped: with rooms at
  // levels 2 and 5, level 2 gives 5 and level 5 gives 0.
  const MainRoomUpgradeCfg* row = query::FirstWhere<MainRoomUpgradeCfg>(
      [&](const MainRoomUpgradeCfg& r) { return r.level > level && !r.listOpenRoomCfgId.empty(); });
  return row == nullptr ? 0 : row->level;
}

int64_t MainRoomUpgradeCfg::CutShortGold(const MainRoomUpgradeCfg& row, int64_t remainingSeconds) {
  // Without a time to price the row gives no rate: the least price.
  int64_t gold = 0;
  // At 10 gold for 600 seconds, 90 seconds left cost 900 / 600 = 1. Negative time counts as 0, and
  // the test prevents a division by zero.
  if (row.costTime > 0)
    gold = std::max<int64_t>(remainingSeconds, 0) * row.costGold / row.costTime;
  return std::max<int64_t>(gold, 1);
}

const RoomUpgradeCfg* RoomUpgradeCfg::Find(int32_t roomType, int32_t level) {
  using K = std::pair<int32_t, int32_t>;
  return query::Indexed<RoomUpgradeCfg, RoomTag, K>(
      K{roomType, level},
      [](const RoomUpgradeCfg& r) {
        return K{r.roomType, r.level};
      },
      true);
}

int32_t RoomUpgradeCfg::MaxLevel(int32_t roomType) {
  using Index = std::map<int32_t, int32_t>;
  const Index& caps =
      query::Cached<RoomUpgradeCfg, RoomCapTag, Index>([](const List& list, Index& out) {
        for (const auto& row : list) {
          auto [it, fresh] = out.emplace(row->roomType, row->level);
          // Rows may come in any order: levels 3, 1, 5 leave a maximum of 3, 3, 5.
          if (!fresh) it->second = std::max(it->second, row->level);
        }
      });
  auto it = caps.find(roomType);
  return it == caps.end() ? 0 : it->second;
}

int64_t RoomUpgradeCfg::StoreShare(int32_t perTenThousand) const {
  // The cast must precede the product: 300000 * 10000 would overflow 32 bits. A store of 1234 at
  // 2500 gives 308, the fraction dropped.
  return static_cast<int64_t>(storeAmount) * perTenThousand / 10000;
}

int64_t RoomUpgradeCfg::ProductionYield(int64_t seconds, int32_t speedPerHour) {
  if (seconds <= 0) return 0;
  // 5400 seconds at 100 an hour yield 150; 35 seconds yield 3500 / 3600 = 0.
  return seconds * speedPerHour / 3600;
}

const DecoUpgradeCfg* DecoUpgradeCfg::Find(int32_t decoType, int32_t decoQuality, int32_t level) {
  using K = std::tuple<int32_t, int32_t, int32_t>;
  return query::Indexed<DecoUpgradeCfg, DecoTag, K>(
      K{decoType, decoQuality, level},
      [](const DecoUpgradeCfg& r) {
        return K{r.decoType, r.decoQuality, r.level};
      },
      true);
}

int32_t DecoUpgradeCfg::MaxLevel(int32_t decoType, int32_t decoQuality) {
  using K = std::pair<int32_t, int32_t>;
  using Index = std::map<K, int32_t>;
  const Index& caps =
      query::Cached<DecoUpgradeCfg, DecoCapTag, Index>([](const List& list, Index& out) {
        for (const auto& row : list) {
          auto [it, fresh] = out.emplace(K{row->decoType, row->decoQuality}, row->level);
          if (!fresh) it->second = std::max(it->second, row->level);
        }
      });
  auto it = caps.find(K{decoType, decoQuality});
  return it == caps.end() ? 0 : it->second;
}

const DecoGainUpgradeCfg* DecoGainUpgradeCfg::Find(int32_t decoCfgId, int32_t level) {
  using K = std::pair<int32_t, int32_t>;
  using Index = std::map<K, const DecoGainUpgradeCfg*>;
  const Index& index = query::Cached<DecoGainUpgradeCfg, GainTag, Index>([](const List& list,
                                                                            Index& out) {
    for (const auto& row : list) {
      // emplace leaves an existing key alone, so the first row stays, unlike the two finders
      // above. The index holds bare pointers to rows the list owns, so it must not outlive them.
      if (!out.emplace(K{row->decoCfgId, row->level}, row.get()).second) {
        query::Warn("DecoGainUpgradeCfg.Find",
                    "row " + std::to_string(row->id) + " repeats decoration " +
                        std::to_string(row->decoCfgId) + " level " + std::to_string(row->level));
      }
    }
  });
  auto it = index.find(K{decoCfgId, level});
  return it == index.end() ? nullptr : it->second;
}

const HomeConstCfg* HomeConstCfg::First() {
  return query::First<HomeConstCfg>("HomeConstCfg.First");
}

const HomegameConstCfg* HomegameConstCfg::First() {
  return query::First<HomegameConstCfg>("HomegameConstCfg.First");
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Home, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterHomeTables(LoaderMap& loaders) {
  // Walks the same Home list that instantiates the tables above and declares them extern in the
  // header, so the three stay in step.
  CFG_GROUP_TABLES(Home, CFG_ADD_LOADER)
}

}  // namespace cfg
