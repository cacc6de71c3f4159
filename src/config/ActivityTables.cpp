/*
 * Answers questions about activity rows that a lookup by key cannot, mostly by parsing their
 * compact text columns. Most helpers read only the row or text they are given, while
 * RemainingPrizes and First query whole tables and so depend on those being loaded.
 * RemainingPrizes parses each matching pool through ItemRewards and merges the results by item id.
 * The macros at the end compile the group's table instances and add their loaders.
 */
#include "config/ActivityTables.h"

#include <map>
#include <set>
#include <string_view>

#include "engine/Log.h"
#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

bool ActivityCfg::RunsOn(const ActivityCfg& activity, int32_t weekday) {
  // Keeps the sum below a single digit of the week; a weekday of 10 would otherwise search for
  // ':', the character after '9'.
  if (weekday < 0 || weekday > 6) return false;
  return activity.weekTime.find(static_cast<char>('0' + weekday)) != std::string::npos;
}

// A weekTime of "0,1,3" gives 7, 1, 3: characters outside '0' to '6' are dropped, and a repeated
// digit is repeated in the result.
std::vector<int32_t> ActivityCfg::SpokenDays(const ActivityCfg& activity) {
  std::vector<int32_t> out;
  for (char c : activity.weekTime) {
    if (c < '0' || c > '6') continue;
    out.push_back(c == '0' ? 7 : c - '0');
  }
  return out;
}

int32_t ActivityCfg::NavigationNpc(const ActivityCfg& activity, int32_t menPai) {
  // Schools count from 1 and the list from 0, so school 3 reads entry 2. Testing for at least 1
  // first keeps a negative value from being cast to a huge size_t.
  if (menPai >= 1 && static_cast<std::size_t>(menPai) <= activity.listMenPaiNpcCfgId.size()) {
    const int32_t npc = activity.listMenPaiNpcCfgId[static_cast<std::size_t>(menPai - 1)];
    if (npc > 0) return npc;
  }
  return activity.npcCfgId;
}

std::vector<ActivityInviteCfg::Step> ActivityInviteCfg::RewardSteps(
    const ActivityInviteCfg& invite) {
  std::vector<Step> out;
  std::set<int32_t> seen;
  for (const auto& entry : query::SplitEntries(invite.inviteReward)) {
    if (entry.size() != 2) {
      query::Warn("ActivityInviteCfg.RewardSteps", "bad reward entry");
      continue;
    }
    // The first entry of a step wins: "1,10;1,20;2,30" gives (1,10) and (2,30).
    if (!seen.insert(entry[0]).second) {
      query::Warn("ActivityInviteCfg.RewardSteps", "repeated step " + std::to_string(entry[0]));
      continue;
    }
    out.push_back(Step{entry[0], entry[1]});
  }
  return out;
}

std::vector<std::pair<int32_t, int64_t>> ActivityTreasureHuntingCfg::ItemRewards(
    const std::string& text) {
  std::vector<std::pair<int32_t, int64_t>> out;
  std::map<int32_t, std::size_t> at;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t end = text.find(';', from);
    if (end == std::string::npos) end = text.size();
    std::string_view entry(text.data() + from, end - from);
    from = end + 1;
    if (entry.empty()) continue;
    const std::size_t comma = entry.find(',');
    std::optional<int32_t> id;
    std::optional<int32_t> count;
    // Requires exactly one comma; "5" and "1,2,3" leave both numbers unset and are skipped below.
    if (comma != std::string_view::npos && entry.find(',', comma + 1) == std::string_view::npos) {
      id = query::ParseInt(entry.substr(0, comma));
      count = query::ParseInt(entry.substr(comma + 1));
    }
    if (!id || !count) {
      engine::Log::Warning("GetArrayStringToDic items is error");
      continue;
    }
    // The map holds each item's position in out, which keeps the order of first appearance:
    // "7,2;9,1;7,3" gives (7,5), (9,1).
    auto [it, fresh] = at.emplace(*id, out.size());
    if (fresh) {
      out.emplace_back(*id, *count);
    } else {
      out[it->second].second += *count;
    }
  }
  return out;
}

std::vector<std::pair<int32_t, int64_t>> ActivityTreasureHuntingCfg::RemainingPrizes(
    int32_t serverId, int32_t round, const std::function<int32_t(int32_t index)>& drawsOf) {
  std::vector<std::pair<int32_t, int64_t>> out;
  std::map<int32_t, std::size_t> at;
  for (const ActivityTreasureHuntingCfg* pool :
       query::AllWhere<ActivityTreasureHuntingCfg>([&](const ActivityTreasureHuntingCfg& r) {
         return r.serverId == serverId && r.rounds == round;
       })) {
    // Widened to 64 bits before subtracting; without drawsOf no draws are counted. With rewardNum
    // 5, 2 draws and itemReward "7,2", the pool adds 6 of item 7.
    const int64_t left = int64_t{pool->rewardNum} - (drawsOf ? drawsOf(pool->index) : 0);
    if (left <= 0) continue;
    for (const auto& [id, count] : ItemRewards(pool->itemReward)) {
      auto [it, fresh] = at.emplace(id, out.size());
      if (fresh) {
        out.emplace_back(id, count * left);
      } else {
        out[it->second].second += count * left;
      }
    }
  }
  return out;
}

const SpringConstantCfg* SpringConstantCfg::First() {
  return query::First<SpringConstantCfg>("SpringConstantCfg.First");
}

bool FestivalActivityCfg::HasMenu(const FestivalActivityCfg& festival) {
  return !festival.listMenu.empty();
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Activity, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterActivityTables(LoaderMap& loaders) {
  // Walks the same group list as the instances above, so a table in that list gets both its
  // instance and its loader.
  CFG_GROUP_TABLES(Activity, CFG_ADD_LOADER)
}

}  // namespace cfg
