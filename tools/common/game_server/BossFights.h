// BossFights: what the boss modules (the task bosses, the world bosses) share: the answer to a
// fight at a boss's spot, and the kill cool-downs they keep per role with their buy-off with
// gold, each cool-down the end of the wait on the server's wall clock (GameServerOptions::clock,
// else the system's), so that a stored cool-down outlasts a restart of the server.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "common/game_server/GameCore.h"

namespace tools {

// Seconds on the server's wall clock.
inline double WallSeconds(const GameCore& core) {
  if (const auto& clock = core.ServerOptions().clock) return clock();
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Whole seconds from `now` to `end`, rounded up; 0 once it has come.
inline std::int32_t SecondsUntil(double end, double now) {
  const double left = end - now;
  return left > 0 ? static_cast<std::int32_t>(std::ceil(left)) : 0;
}

// Whole seconds of the cool-down of `id` left at `now`, rounded up; 0 when none runs.
inline std::int32_t CoolDownLeft(const std::map<std::int32_t, double>& ends, std::int32_t id,
                                 double now) {
  auto end = ends.find(id);
  return end == ends.end() ? 0 : SecondsUntil(end->second, now);
}

// Answers a fight asked at the spot of boss `bossCfgId`: a refusal (`why` not empty, `reply`
// holding its code) is sent and logged; else `reply` goes out as Success and the spot's battle
// starts through the core's battles, the boss kept in `fighting` as the one the role fights.
// `head` is the log lines' head ("[Module.Fight] connection N: "), `spot` names the spot.
template <class Reply>
void AnswerFight(GameCore& core, GameConnection& c, GameRole& role, Reply& reply, std::string why,
                 const std::string& head, const std::string& spot, std::int32_t battleCfgId,
                 std::int32_t bossCfgId, std::map<std::int64_t, std::int32_t>& fighting) {
  if (!why.empty()) {
    core.Send(c, reply);
    core.Log(head + spot + " refused: " + why);
    return;
  }
  reply.result = Reply::Success;
  core.Send(c, reply);
  if (!core.StartBattle(c, role, battleCfgId, &why)) {
    core.Log(head + spot + ": no battle starts: " + why);
    return;
  }
  fighting[role.roleId] = bossCfgId;
  core.Log(head + "role " + std::to_string(role.roleId) + " fights boss " +
           std::to_string(bossCfgId) + " at " + spot + " in battle " + std::to_string(battleCfgId));
}

// How a buy-off of a kill cool-down ended.
enum class BuyOffOutcome {
  Unknown,     // the boss is not in the table
  NotRunning,  // no cool-down runs
  Short,       // the role holds less gold than the price; the cool-down runs on
  Bought,      // the gold is taken and the cool-down is over
};

// Buys off the role's kill cool-down of boss `id` (`price` gold; none: a boss the table
// `table` does not have) from `ends`: the gold through the core's purses, which tell the client
// the gold left, and the change written. Each outcome but Bought is logged under `head` ("[Module.
// BuyOff] connection N: "); *left is the cool-down's seconds left before the buy-off.
inline BuyOffOutcome BuyOffCoolDown(GameCore& core, GameConnection& c, GameRole& role,
                                    std::map<std::int32_t, double>& ends, std::int32_t id,
                                    std::optional<std::int32_t> price, const std::string& table,
                                    const std::string& head, std::int32_t* left) {
  const std::string boss = "boss " + std::to_string(id);
  *left = price ? CoolDownLeft(ends, id, WallSeconds(core)) : 0;
  std::string why;
  BuyOffOutcome outcome = BuyOffOutcome::Bought;
  const std::int32_t cost = std::max(price.value_or(0), 0);
  if (!price) {
    outcome = BuyOffOutcome::Unknown;
    why = boss + " is not in " + table;
  } else if (*left == 0) {
    outcome = BuyOffOutcome::NotRunning;
    why = "no cool-down of " + boss + " runs";
  } else if (!core.TakeGold(c, role, cost, &why)) {
    outcome = BuyOffOutcome::Short;
    why += "; " + std::to_string(*left) + " s of cool-down left";
  }
  if (outcome != BuyOffOutcome::Bought) {
    core.Log(head + boss + " refused: " + why);
    return outcome;
  }
  ends.erase(id);
  core.Changed(GameCore::Write::Now);
  core.Log(head + "the cool-down of " + boss + " bought off by role " +
           std::to_string(role.roleId) + " for " + std::to_string(cost) + " gold");
  return outcome;
}

// The result code of a buy-off's reply (a family's K*CDTime message with Success, AlreadyDead
// and TimeIsUp): a refusal for want of gold is TimeIsUp too, since the client forgets the
// cool-down on every answer and is given the time left back by a push after it.
template <class Reply>
std::int32_t BuyOffResult(BuyOffOutcome outcome) {
  switch (outcome) {
    case BuyOffOutcome::Unknown:
      return Reply::AlreadyDead;
    case BuyOffOutcome::Bought:
      return Reply::Success;
    default:
      return Reply::TimeIsUp;
  }
}

}  // namespace tools
