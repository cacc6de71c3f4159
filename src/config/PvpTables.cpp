/*
 * Holds the selection rules and arithmetic of the player-versus-player tables. Some functions scan
 * a loaded table through the query helpers, while the others work only on the rows or lists passed
 * in. The macros at the end instantiate the group's tables and add their loaders.
 */
#include "config/PvpTables.h"

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

const TimesReward* ContestCfg::NextThreshold(const std::vector<TimesReward>& thresholds,
                                             int32_t count) {
  for (const TimesReward& t : thresholds) {
    // A count equal to a threshold has reached it: with 5 and 10, count 5 returns 10. The list
    // must ascend for this to be the nearest one. The pointer refers into the caller's vector.
    if (count < t.times) return &t;
  }
  return nullptr;
}

const LadderReward* LadderReward::ForPlace(int32_t place) {
  // Both ends are inclusive and up is the smaller number: up 4, down 10 holds places 4 to 10.
  return query::FirstWhere<LadderReward>(
      [&](const LadderReward& r) { return r.range.up <= place && place <= r.range.down; });
}

const AttackContestCfg* AttackContestCfg::First() {
  return query::First<AttackContestCfg>("AttackContestCfg.First");
}

const BloodyCfg* BloodyCfg::First() {
  return query::First<BloodyCfg>("BloodyCfg.First");
}

bool PointExchangeCfg::Offered(const PointExchangeCfg& item) {
  return item.costPoint > 0;
}

PointExchangeCfg::Props PointExchangeCfg::Summary(const Props& base,
                                                  const std::vector<Held>& held) {
  // Shares in ten-thousandths and flat amounts, summed over the held items.
  int64_t share[7] = {};
  int64_t flat[7] = {};
  for (const Held& h : held) {
    if (h.item == nullptr) continue;
    const PointExchangeCfg& i = *h.item;
    // Index k must mean the same property in per, add, in and out, following the field order of
    // Props.
    const int32_t per[7] = {i.addhpper,     i.addphyatkper,  i.addphdefper,  i.addmagatkper,
                            i.addmagdefper, i.addxuanatkper, i.addxuandefper};
    const int32_t add[7] = {i.addhp,     i.addphyatk,  i.addphdef,  i.addmagatk,
                            i.addmagdef, i.addxuanatk, i.addxuandef};
    for (int k = 0; k < 7; ++k) {
      // Widening the count first keeps the product from overflowing 32 bits.
      share[k] += int64_t{h.count} * per[k];
      flat[k] += int64_t{h.count} * add[k];
    }
  }
  const int64_t in[7] = {base.hp,     base.phyatk,  base.phdef,  base.magatk,
                         base.magdef, base.xuanatk, base.xuandef};
  int64_t out[7];
  for (int k = 0; k < 7; ++k) {
    // Multiplying before dividing keeps the fraction until the end. Base 1005 with two items of
    // share 250 and flat 30 gives 1005 * 10500 / 10000 = 1055, plus 60 = 1115.
    out[k] = in[k] * (10000 + share[k]) / 10000 + flat[k];
  }
  return Props{out[0], out[1], out[2], out[3], out[4], out[5], out[6]};
}

const std::string& BloodyDuanweiCfg::TierName(const BloodyDuanweiCfg& tier, bool spoken) {
  return spoken ? tier.duanweiNamePinyin : tier.duanweiName;
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Pvp, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterPvpTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Pvp, CFG_ADD_LOADER)
}

}  // namespace cfg
