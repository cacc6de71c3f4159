// MapGameRanks: what the two map games of the sample world (the melody and the poem game) share
// on the server: the day of a role's plays, and the ranking of the twelve sample roles with the
// role itself once a scored play of it has ended, by score (the best first, ties by role id) in
// pages of ten (RankPages.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/game_server/GameAccounts.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/RankPages.h"
#include "net/RoleMsg.h"

namespace tools::mapgames {

// The day number of a Unix time (UTC days): the plays of a role count per day.
inline std::int64_t DayOf(std::int64_t unixSeconds) {
  return unixSeconds / 86400;
}

// A game's state of a role (with its `day` and its `progress`, the plays of that day), its plays
// counted again on a new day.
template <class State>
State& Today(State& s, std::int64_t unixSeconds) {
  const std::int64_t day = DayOf(unixSeconds);
  if (s.day != day) {
    s.day = day;
    s.progress = 0;
  }
  return s;
}
// The plays of the day as told at the login (the stored role is not changed there).
template <class State>
std::int32_t PlaysToday(const State& s, std::int64_t unixSeconds) {
  return s.day == DayOf(unixSeconds) ? s.progress : 0;
}

struct Ranked {
  role::msg::OtherRoleInfo role;
  std::int32_t score = 0;
};

// The twelve sample roles, their scores from `best` down by `step`.
inline std::vector<Ranked> SampleRanking(std::int64_t firstRoleId, std::int32_t best,
                                         std::int32_t step) {
  static const char* const kNames[][2] = {
      {"萧远", "xiao1 yuan3"}, {"白芷", "bai2 zhi3"},    {"顾长风", "gu4 chang2 feng1"},
      {"林婉", "lin2 wan3"},   {"沈青", "shen3 qing1"},  {"苏晴", "su1 qing2"},
      {"韩松", "han2 song1"},  {"叶灵", "ye4 ling2"},    {"陆川", "lu4 chuan1"},
      {"秦雪", "qin2 xue3"},   {"程远", "cheng2 yuan3"}, {"宋萍", "song4 ping2"}};
  std::vector<Ranked> out;
  std::int32_t score = best;
  std::int64_t id = firstRoleId;
  for (const auto& name : kNames) {
    Ranked r;
    r.role.roleId = id++;
    r.role.roleName = name[0];
    r.role.roleNamePinYin = name[1];
    r.role.level = 30;
    r.score = score;
    score -= step;
    out.push_back(r);
  }
  return out;
}

// The ranking with the role in it once it has a score (`scored`).
inline std::vector<Ranked> WithRole(std::vector<Ranked> ranking, const GameRole& role, bool scored,
                                    std::int32_t score) {
  if (scored) {
    Ranked r;
    r.role.roleId = role.roleId;
    r.role.roleName = role.name;
    r.role.roleNamePinYin = role.pinyin;
    r.score = score;
    ranking.push_back(r);
  }
  std::sort(ranking.begin(), ranking.end(), [](const Ranked& a, const Ranked& b) {
    return a.score != b.score ? a.score > b.score : a.role.roleId < b.role.roleId;
  });
  return ranking;
}

// The role's place (1 first), 0 when it is not ranked.
inline std::int32_t PlaceOf(const std::vector<Ranked>& ranking, std::int64_t roleId) {
  for (std::size_t i = 0; i < ranking.size(); ++i)
    if (ranking[i].role.roleId == roleId) return static_cast<std::int32_t>(i + 1);
  return 0;
}

// Sends the reply of a ranking page (rankpages: 0 first, ten a page): its entries (each the role
// and its score, in the reply's list `entries`), the rank of its first and NoPage when it has
// none. A page whose ranks do not fit the reply is refused, logged under `head` ("[Module.Method]
// connection N: "), and nothing is sent.
template <class Reply, class Entry>
void SendRankPage(GameCore& core, GameConnection& c, const std::string& head,
                  const std::vector<Ranked>& ranking, std::int32_t page,
                  std::vector<Entry> Reply::*entries) {
  const std::optional<std::int32_t> from = rankpages::FirstPlace(page);
  if (!from) {
    core.Log(head + "refused: page " + std::to_string(page) + " is past every ranking");
    return;
  }
  Reply reply;
  reply.rankFrom = *from;
  for (const Ranked& r : rankpages::Slice(ranking, page))
    (reply.*entries).push_back({r.role, r.score});
  reply.result = (reply.*entries).empty() ? Reply::NoPage : Reply::Success;
  core.Send(c, reply);
}

}  // namespace tools::mapgames
