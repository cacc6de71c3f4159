/*
 * Hands the contest family's message classes, requests and server messages alike, to the registry
 * in one call.
 */
#include "net/ContestMsg.h"

#include "net/MessageRegistry.h"

namespace contest::msg {

void Register(Net::MessageRegistry& registry) {
  // The list follows the type ids from 0x2100000 to 0x2100014 without a gap, so it can be checked
  // against the header.
  registry.AddAll<SContest, SContestOpen, SContestClose, CContestRank, SContestRank, CMyContestRank,
                  SMyContestRank, SContestJoinTimesChanged, SContestWinTimesChanged,
                  SContestPointChanged, SContestJoinTimesReward, SContestWinTimesReward,
                  SContestSeasonChanged, CContestAutoMatch, SContestAutoMatch,
                  CCancelContestAutoMatch, SCancelContestAutoMatch, SContestAutoMatchSucceed,
                  SContestRemind, SContestFinishStatusChanged, SContestAddRecord>();
}

}  // namespace contest::msg
