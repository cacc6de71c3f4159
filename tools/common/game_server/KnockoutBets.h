// KnockoutBets: the bet of the knockout tournaments' modules (the team tournament, the couples
// tournament). A role bets once, on a team of an unfought pairing (two teams, the first at 0-0)
// of the stage the tournament stands at, paying the stage's stake in silver through the purses'
// keeper; the bet is kept in the role's stored section as the team's leader, shown among the
// pairing's bettors in the bracket, and told as the standing bet (at the login and on success).
#pragma once

#include <cstdint>
#include <string>

#include "common/game_server/GameCore.h"

namespace tools {

inline constexpr std::int32_t kBetCurrency = 1;  // silver (cfg::Currency)

// Pairing k (1 to half the stage) of the bracket `record` holding the team led by `leader`;
// 0 for none.
template <class Record>
int PairingOfLeader(const Record& record, int stage, std::int64_t leader) {
  for (int k = 1; k <= stage / 2; ++k)
    if (const auto* pairing = record.Pairing(k))
      for (const auto& team : *pairing)
        if (team.leaderid == leader) return k;
  return 0;
}

// The team led by `leader` stands in an unfought pairing of `stage` in `record`.
template <class Record>
bool OpenForBets(const Record& record, int stage, std::int64_t leader) {
  const int k = PairingOfLeader(record, stage, leader);
  if (k == 0) return false;
  const auto& pairing = *record.Pairing(k);
  return pairing.size() == 2 && pairing[0].wintimes == 0 && pairing[0].losetimes == 0;
}

// Adds `roleId` to the bettors (the member `bettors` of the bet map's record) of the team led by
// `bet` (0: none) in its pairing of `stage`.
template <class Record, class Member>
void MarkBettor(Record& record, int stage, std::int64_t bet, std::int64_t roleId, Member bettors) {
  if (bet == 0) return;
  if (const int k = PairingOfLeader(record, stage, bet))
    ((*record.Bets(stage, k))[bet].*bettors).insert(roleId);
}

// Tells the role its standing bet (`Standing`: the family's Net::StandingBet message).
template <class Standing>
void TellStandingBet(GameCore& core, GameConnection& c, std::int64_t bet) {
  Standing standing;
  standing.betrole = bet;
  core.Send(c, standing);
}

// Answers a bet (`request`: fight and betleaderid) with `Reply` (the family's Net::BetReply
// message): HasBet once `betLeader` holds a bet, BetTimeisWrong when the team is not `open` for
// bets, SilverisLow when the purse cannot pay `stake` (logged), else Success after the standing
// bet (`Standing`) is told and `betLeader` is kept (written at once). `head` begins the log
// lines.
template <class Reply, class Standing, class Request>
void AnswerBet(GameCore& core, GameConnection& c, GameRole& role, const Request& request, bool open,
               std::int64_t stake, std::int64_t& betLeader, const std::string& head) {
  Reply reply;
  std::string why;
  if (betLeader != 0) {
    reply.betresult = Reply::HasBet;
  } else if (!open) {
    reply.betresult = Reply::BetTimeisWrong;
  } else if (!core.TakeMoney(c, role, kBetCurrency, stake, &why)) {
    reply.betresult = Reply::SilverisLow;
    core.Log(head + why);
  } else {
    reply.betresult = Reply::Success;
    betLeader = request.betleaderid;
    core.Changed(GameCore::Write::Now);
    TellStandingBet<Standing>(core, c, betLeader);
  }
  core.Send(c, reply);
  core.Log(head + "on " + std::to_string(request.betleaderid) + " at " +
           std::to_string(request.fight) + ": result " + std::to_string(reply.betresult));
}

}  // namespace tools
