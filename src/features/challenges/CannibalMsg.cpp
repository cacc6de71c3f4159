/*
 * Registers the contest's requests, answers and notices with the registry handed in, in a single
 * call. CannibalTeamInfo is not listed because it is no message of its own, only a record carried
 * inside SCannibal and SCannibalTeamInfoChanged.
 */
#include "features/challenges/CannibalMsg.h"

#include "net/MessageRegistry.h"

namespace cannibal::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SCannibalStatus, SCannibal, SCannibalTeamInfoChanged, CCannibalFight,
                  SCannibalFight, CCannibalPickUpSpot, SCannibalPickUpSpot, CCannibalLeavePrepare,
                  SCannibalLeavePrepare, CCannibalLeaveContest, SCannibalTeamLeaveContest,
                  SCannibalLeaveContest, SCannibalSpots, SCannibalRemoveSpot, SCannibalPrepareOpen,
                  SCannibalContestOpen, SCannibalContestClose, CCannibalEnterPrepare,
                  SCannibalEnterPrepare, SCannibalPrepareLeftTime, SCannibalFightResult,
                  SCannibalResult, SCannibalEnterBattleTeams, SCannibalLeaveBattleTeam>();
}

}  // namespace cannibal::msg
